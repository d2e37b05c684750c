#pragma once

#include <cstdint>

namespace Game {

// The level multiplier of rewards outside battle: a reward grows with each tenth level reached, so a
// veteran's coin packs, loot and air drops keep pace with his prices.
class RewardLevel {
public:
    // The reward for the profile's best level (the scene's game controller must exist).
    static int32_t GetCurrentReward(int32_t reward);
    // The reward at a given best level: unchanged below 10, else times (maxLevel / 10); stops at the
    // 32-bit limit.
    static int32_t ForLevel(int32_t reward, int32_t maxLevel);
};

} // namespace Game
