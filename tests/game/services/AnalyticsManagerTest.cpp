/*
 * Calls the analytics methods with known values in a loaded main scene, then compares the names
 * the world recorded with one complete list, so the wording, order and number of the events are
 * all pinned.
 */
#include "game/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "testing/World.h"

namespace Game {

TEST(AnalyticsManager, EventNamesCarryTheirValues) {
    Testing::World world;
    world.LoadMain();
    AnalyticsManager& analytics = *world.Game().AnalyticsManager();
    analytics.GameAttempt(12);
    // With two arguments the attempt comes first and the difficulty second, though the name turns
    // them round: (2, 3) gives Difficulty_3_Attempt_2.
    analytics.GameAttempt(2, 3);
    for (int level = 6; level <= 8; ++level) {
        analytics.MaxLevel(level, 2);
    }
    analytics.Turorial(TutorialType::Hello, false);
    // This call has no entry in the expected list, so the 14 calls here leave 13 events.
    analytics.Turorial(TutorialType::LevelBonus, true);
    analytics.Turorial(TutorialType::GoodLuck, true);
    analytics.VideoTypesWatched("x1_5");
    analytics.AllVideoCounts();
    analytics.UnlockedCardsCells(3);
    analytics.BoughtBoxes(BoxType::GoldenBox, 3);
    analytics.EarnVirtualCurrency(RewardType::Coins, 2);
    analytics.EarnVirtualCurrency(RewardType::Gasoline, 5);
    EXPECT_EQ(world.AnalyticsEvents(),
              (std::vector<std::string>{"Attempt_12", "Difficulty_3_Attempt_2", "Difficulty_2_max_level_6",
                                        "Difficulty_2_max_level_7", "Difficulty_2_max_level_8",
                                        "Tutorial_Hello", "Tutorial_GoodLuck", "video_type_x1_5",
                                        "all_video_count", "unlocked_card_cell_3", "box_GoldenBox_3",
                                        "store_Coins_2", "store_Gasoline_5"}));
}

} // namespace Game
