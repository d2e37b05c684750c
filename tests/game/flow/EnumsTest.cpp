/*
 * Pins the names and numbers of the enums: card names parse back to their values, chosen numbers
 * stay fixed, and TryParse refuses "menu" but takes "LeaveGame".
 */
#include "game/flow/enums/Enums.h"

#include <gtest/gtest.h>

namespace Game {

TEST(Enums, NamesRoundTripAndKeepTheirNumbers) {
    for (int i = 0; i <= 11; ++i) {
        const auto card = static_cast<CardsType>(i);
        // Starting from NONE exposes a parse that reports success without writing its result.
        CardsType back = CardsType::NONE;
        ASSERT_TRUE(TryParse(ToString(card), back)) << i;
        EXPECT_EQ(back, card);
    }
    EXPECT_EQ(ToString(CardsType::InstantKill), "InstantKill");
    EXPECT_EQ(static_cast<int>(Panels::TutorialPanel), 6);
    EXPECT_EQ(ToString(static_cast<Panels>(5)), "");
    EXPECT_EQ(static_cast<int>(AudioClipTypes::AirDrop_2), 31);
    EXPECT_EQ(ToString(VideoRewardType::X1_5), "X1_5");
    GameState state{};
    EXPECT_FALSE(TryParse("menu", state));
    EXPECT_TRUE(TryParse("LeaveGame", state));
    EXPECT_EQ(state, GameState::LeaveGame);
}

} // namespace Game
