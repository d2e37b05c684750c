#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BattleScenario.h"
#include "MenuQueries.h"
#include "game/economy/MoneyController.h"
#include "game/rewards/AirDrop.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/rewards/LootSearchingController.h"
#include "game/services/AdsController.h"
#include "game/ui/UIController.h"
#include "platform/Decimal.h"
#include "platform/KeyValueStore.h"
#include "platform/UI.h"

namespace Game {
namespace {

using Testing::Battle;
using Testing::World;
using namespace Testing::Menu;

// What the reward buttons leave behind: the Watch_N_Videos progress as stored and the video events sent.
int Watched(World& world) {
    const auto progress = nlohmann::json::parse(world.Store().GetString("AchivesProgressCountString", "[]"));
    const auto index = static_cast<size_t>(AchievementType::Watch_N_Videos);
    return index < progress.size() ? progress[index].get<int>() : 0;
}

std::vector<std::string> VideoEvents(World& world) {
    std::vector<std::string> events;
    for (const std::string& e : world.AnalyticsEvents()) {
        if (e.starts_with("video_type_") || e == "all_video_count") {
            events.push_back(e);
        }
    }
    return events;
}

void Ask(World& world, VideoRewardType type) {
    world.Game().AdsController()->ShowRewardedAd(type);
}

bool Open(World& world, InteractivePanels panel) {
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    return w.interactive.canvas->Enabled() && w.interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
}

// A quiet run whose survivor has just died and whose revive offer is open.
struct Dead : Battle {
    Dead() {
        Quiet();
        Die();
    }
    void Die() {
        Character().GetHit(Character().MaxHealth() * Engine::Decimal(100));
        world.Advance(2.1);
    }
};

TEST(VideoRewardScenario, TheFreeReviveResumesPlayAtOncePaysOnceAndIsCountedOnce) {
    Dead b;
    ASSERT_EQ(b.Game().GameState(), GameState::Lose);
    ASSERT_TRUE(Open(b.world, InteractivePanels::RevivePopUp));
    ASSERT_TRUE(Press(b.world, "HalfRevive"));
    // No frame has run since the press.
    EXPECT_EQ(b.Game().GameState(), GameState::Play);
    EXPECT_FALSE(Open(b.world, InteractivePanels::RevivePopUp));
    EXPECT_EQ(b.Character().CurrentHealth(), b.Character().MaxHealth() / Engine::Decimal(2));
    EXPECT_EQ(VideoEvents(b.world), (std::vector<std::string>{"video_type_reviwe", "all_video_count"}));
    EXPECT_EQ(Watched(b.world), 1);

    // A second request during play, and one after the next death settled the run, pay and count nothing.
    const int caps = b.Game().MoneyController()->CapsCount();
    Ask(b.world, VideoRewardType::Reviwe);
    EXPECT_EQ(b.Game().MoneyController()->CapsCount(), caps);
    b.Die();
    ASSERT_EQ(b.Game().GameState(), GameState::Complete) << "the offer opens once a run";
    Ask(b.world, VideoRewardType::Reviwe);
    EXPECT_EQ(b.Game().GameState(), GameState::Complete);
    EXPECT_EQ(VideoEvents(b.world).size(), 2u);
    EXPECT_EQ(Watched(b.world), 1);
}

TEST(VideoRewardScenario, TheEndPanelsBonusPaysOnceWhileItsPanelIsUp) {
    Dead b;
    b.Game().MoneyController()->SetCoinsInGameCount(101);
    // Asked for during the death, before the run is settled: nothing.
    Ask(b.world, VideoRewardType::X1_5);
    const int before = Stored(b.world, "Coins");
    ASSERT_TRUE(Press(b.world, "NoThanks"));
    ASSERT_EQ(b.Game().GameState(), GameState::Complete);
    EXPECT_EQ(Stored(b.world, "Coins"), before + 101);
    b.world.Advance(0.5);
    ASSERT_TRUE(Shown(b.world, "RewardButton"));
    ASSERT_TRUE(Press(b.world, "RewardButton"));
    EXPECT_EQ(Stored(b.world, "Coins"), before + 152) << "ceil(1.5 x 101) banked in all";
    EXPECT_FALSE(Shown(b.world, "RewardButton"));

    // Asked again on the panel and back in the menu: still paid once.
    Ask(b.world, VideoRewardType::X1_5);
    b.Game().Menu();
    Ask(b.world, VideoRewardType::X1_5);
    EXPECT_EQ(Stored(b.world, "Coins"), before + 152);
    EXPECT_EQ(VideoEvents(b.world), (std::vector<std::string>{"video_type_x1_5", "all_video_count"}));
    EXPECT_EQ(Watched(b.world), 1);
}

TEST(VideoRewardScenario, FreeLootAndGasolineAreCountedOnlyWhenPaidAndTheThirdGasolineIsIgnored) {
    World world(Player({{"HasGasoline", 1}, {"Gasoline", 0}}));
    world.LoadMain();
    // A slot out of turn pays nothing (its refusal is logged); the next slot pays.
    Ask(world, VideoRewardType::FreeLoot3);
    EXPECT_EQ(world.ErrorLines().size(), 1u);
    EXPECT_EQ(Watched(world), 0);
    EXPECT_TRUE(VideoEvents(world).empty());
    // A number that names no reward is refused; the next slot's number pays it.
    for (const int bad : {-1, 9}) {
        world.Game().AdsController()->ShowRewardedAd(bad);
    }
    EXPECT_EQ(world.ErrorLines().size(), 3u);
    EXPECT_EQ(Watched(world), 0);
    world.Game().AdsController()->ShowRewardedAd(0);
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 1);
    EXPECT_EQ(Watched(world), 1);
    ClaimReward(world);
    world.Game().LootSearchingController()->CheckGetLoot(1);
    EXPECT_EQ(Stored(world, "LootSearchingAvailableIndex"), 2);
    EXPECT_EQ(Watched(world), 2);
    ClaimReward(world);

    ASSERT_TRUE(Press(world, "TabButtonShop"));
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Press(world, "GasolineVideo"));
        ClaimReward(world);
    }
    // The third in the window, by its button and asked for directly, is neither paid nor counted.
    Press(world, "GasolineVideo");
    Ask(world, VideoRewardType::Gasoline);
    EXPECT_EQ(Stored(world, "Gasoline"), 2);
    EXPECT_EQ(Watched(world), 4);
    EXPECT_EQ(VideoEvents(world),
              (std::vector<std::string>{"video_type_free_loot", "all_video_count", "video_type_free_loot",
                                        "all_video_count", "video_type_gasoline", "all_video_count",
                                        "video_type_gasoline", "all_video_count"}));
}

TEST(VideoRewardScenario, TheAirDropsRewardIsCountedOnceAndNotWhenItsPanelIsShut) {
    Battle b;
    b.Quiet();
    AirDropRewardController& airDrop = *b.Game().AirDropRewardController();
    airDrop.AirDrop();
    b.world.Advance(AirDrop::DropDelay + 1.8);
    ASSERT_TRUE(airDrop.AirDropIsActive());
    // With its panel shut the box pays nothing.
    Ask(b.world, VideoRewardType::AirDrop);
    EXPECT_EQ(Watched(b.world), 0);
    airDrop.OpenAirDropPanel();
    ASSERT_TRUE(Press(b.world, "AirDropTake"));
    Ask(b.world, VideoRewardType::AirDrop);
    EXPECT_EQ(VideoEvents(b.world), (std::vector<std::string>{"video_type_AirDrop", "all_video_count"}));
    EXPECT_EQ(Watched(b.world), 1);
}

} // namespace
} // namespace Game
