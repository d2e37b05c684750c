/*
 * Checks how a reward is multiplied by the completed tens of the best level.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/rewards/RewardLevel.h"

namespace {

TEST(RewardLevelTest, GrowsWithEachTenthLevelAndStopsAtTheLimit) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t reward, maxLevel, expected;
    };
    // Level 35 has three tens, so 300 becomes 900; below 10 the factor stays 1. Four times Max / 2
    // exceeds 32 bits and gives Max.
    for (const Case c :
         {Case{100, 0, 100}, Case{100, 9, 100}, Case{100, 10, 100}, Case{100, 19, 100}, Case{100, 20, 200},
          Case{300, 35, 900}, Case{1000, 25, 2000}, Case{75, 25, 150}, Case{Max / 2, 40, Max}}) {
        EXPECT_EQ(Game::RewardLevel::ForLevel(c.reward, c.maxLevel), c.expected)
            << c.reward << " at best level " << c.maxLevel;
    }
}

} // namespace
