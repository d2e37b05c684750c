#pragma once

#include <cstdint>
#include <vector>

#include "game/rewards/AirDropReward.h"
#include "game/rewards/AirDropRewardData.h"

namespace Engine {
class Random;
}

namespace Game {

// Draws the reward of an air drop from one of two weighted tables, chosen by the player's best level.
// Made by the air drop controller when its scene starts.
class AirDropRewardSelector {
public:
    // From this best level on the richer table (with gasoline) is drawn from.
    static constexpr int32_t SecondTableLevel = 20;

    explicit AirDropRewardSelector(AirDropRewardData tables);

    // The reward for a best level `level`, with a uniform draw from `random`.
    AirDropReward SelectReward(int level, Engine::Random& random) const;
    // The same for a given draw r in [0, 1]: the first entry whose running sum of weights reaches r;
    // coins grow with the level multiplier of rewards.
    AirDropReward SelectReward(int level, float r) const;
    const std::vector<AirDropReward>& TableFor(int level) const;

private:
    std::vector<AirDropReward> _rewardsBeforeLevel20;
    std::vector<AirDropReward> _rewardsAfterLevel20;
};

} // namespace Game
