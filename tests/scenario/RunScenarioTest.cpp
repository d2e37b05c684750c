#include <gtest/gtest.h>

#include "game/battle/ChapterData.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"
#include "game/ui/GameUI.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

// A player past the first-battle tutorial, so runs start and end without the greeting.
WorldOptions Veteran() {
    WorldOptions options;
    options.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}};
    return options;
}

TEST(RunScenario, CapsMultiplierRisesAfterTheListedLevels) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.SetLevelsForMultyCaps({10, 20, 30});
    game.StartGame();
    WaveController& waves = *game.WaveController();
    // Level by level: the multiplier changes only as levels 11 and 21 begin.
    const struct {
        int level;
        int multy;
    } steps[] = {{2, 1}, {10, 1}, {11, 2}, {12, 2}, {20, 2}, {21, 3}, {22, 3}};
    for (const auto& step : steps) {
        waves.SetIndexes(step.level - 1);
        game.SetNewWave(false, false);
        ASSERT_EQ(waves.GameWaveIndex(), step.level);
        EXPECT_EQ(game.CapsMulty(), step.multy) << "level " << step.level;
    }
    // The multiplier applies to the caps of a kill.
    const int caps = game.MoneyController()->CapsCount();
    game.SetZombieDeath(ZombieType::Simple, 5, 0, nullptr);
    EXPECT_EQ(game.MoneyController()->CapsCount(), caps + 15);

    // A new run starts at 1; a start whose first level is 31 counts every listed level at once.
    game.EndGame();
    game.Menu();
    EXPECT_EQ(game.CapsMulty(), 1);
    game.StartGame();
    waves.SetIndexes(31);
    game.CheckCoinsAndCapsInGame(false);
    EXPECT_EQ(game.CapsMulty(), 4);
}

// With the multiplier rising after each chapter's last level, the rise comes as the next chapter's first
// level begins, after the passage; the last chapter's end starts no level, so nothing rises there.
TEST(RunScenario, CapsMultiplierRisesAcrossAChapterPassageAndNotAtTheGamesEnd) {
    const std::vector<int32_t> ends = LoadGameData(DefaultDataDir()).chapters.needLevelsForNewChapter;
    ASSERT_FALSE(ends.empty());
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.SetLevelsForMultyCaps(ends);
    game.StartGame();
    WaveController& waves = *game.WaveController();

    waves.SetIndexes(ends.front() - 1);
    game.SetNewWave(false, false);
    ASSERT_EQ(waves.GameWaveIndex(), ends.front());
    EXPECT_EQ(game.CapsMulty(), 1);
    game.SetNewWave(false, false); // the chapter's last level is cleared: the passage begins
    EXPECT_EQ(game.CapsMulty(), 1);
    world.Advance(7);
    ASSERT_EQ(waves.GameWaveIndex(), ends.front() + 1);
    EXPECT_EQ(game.CapsMulty(), 2);

    // The last chapter's last level.
    const int last = ends.back();
    game.PrefsController()->SetActiveChapter(static_cast<int32_t>(ends.size()) - 1);
    waves.SetIndexes(last - 1);
    game.SetNewWave(false, false);
    ASSERT_EQ(waves.GameWaveIndex(), last);
    const int multy = game.CapsMulty();
    game.SetNewWave(false, false);
    world.AdvanceRealtime(2.6);
    EXPECT_EQ(game.GameState(), GameState::Complete);
    EXPECT_EQ(waves.GameWaveIndex(), last);
    EXPECT_EQ(game.CapsMulty(), multy);
}

TEST(RunScenario, TheKillThatClearsAWaveIsPaidAfterTheNextWaveIsSaved) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    WaveController& waves = *game.WaveController();
    MoneyController& money = *game.MoneyController();
    const int all = waves.CurrentWave().AllZombieCount();
    ASSERT_GT(all, 1);
    for (int i = 0; i < all - 1; ++i) {
        game.SetZombieDeath(ZombieType::Simple, 3, 2, nullptr);
    }
    EXPECT_FLOAT_EQ(game.FillAmount(), static_cast<float>(all - 1) / static_cast<float>(all));
    EXPECT_EQ(waves.GameWaveIndex(), 1);

    game.SetZombieDeath(ZombieType::Simple, 3, 2, nullptr);
    EXPECT_EQ(waves.GameWaveIndex(), 2);
    EXPECT_EQ(game.FillAmount(), 0.0f);
    EXPECT_EQ(game.GameUI()->GetWidgets().waveFillAmount->Fill(), 0.0f);
    EXPECT_EQ(world.Store().GetInt("LastLevelIndex", -1), 1);
    // The save of level 2 came before the last kill's reward.
    EXPECT_EQ(world.Store().GetInt("CapsInGame", -1) + 3, money.CapsCount());
    EXPECT_EQ(world.Store().GetInt("CoinsInGame", -1) + 2, money.CoinsInGameCount());
}

TEST(RunScenario, ABossKillClearsItsWaveAndTheRestDieUnpaid) {
    WorldOptions options = Veteran();
    options.profile["IsRunCompleted"] = 0;
    options.profile["LastLevelIndex"] = 9;
    options.profile["CurrentHealth"] = std::string("1000000");
    World world(options);
    world.LoadMain();
    world.AdvanceRealtime(0.2);
    GameController& game = world.Game();
    ASSERT_EQ(game.GameState(), GameState::Play);
    WaveController& waves = *game.WaveController();
    ASSERT_EQ(waves.GameWaveIndex(), 10);
    ASSERT_GT(waves.CurrentWave().ZombiesCount()[static_cast<size_t>(ZombieType::Boss)], 0);

    // Wait for the boss with some of its wave around it.
    Zombie* boss = nullptr;
    for (int i = 0; i < 60 * 120 && boss == nullptr; ++i) {
        world.StepFrames(1);
        for (Zombie* zombie : game.ObjectPoolingController()->GetActiveZombies()) {
            if (zombie->GetZombieType() == ZombieType::Boss && zombie->IsAlive()) {
                boss = zombie;
            }
        }
    }
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(game.GameState(), GameState::Play);
    std::vector<Zombie*> others;
    for (Zombie* zombie : game.ObjectPoolingController()->GetActiveZombies()) {
        if (zombie != boss && zombie->IsAlive()) {
            others.push_back(zombie);
        }
    }
    ASSERT_FALSE(others.empty());

    const int caps = game.MoneyController()->CapsCount();
    boss->Death(true);
    EXPECT_EQ(waves.GameWaveIndex(), 11);
    EXPECT_EQ(game.FillAmount(), 0.0f);
    for (Zombie* zombie : others) {
        EXPECT_FALSE(zombie->IsAlive());
    }
    // Only the boss paid: what was saved at level 11 plus the boss's own caps.
    const int saved = world.Store().GetInt("CapsInGame", -1);
    EXPECT_GE(saved, caps);
    EXPECT_GT(game.MoneyController()->CapsCount(), saved);
    const int afterBoss = game.MoneyController()->CapsCount();
    // Nothing of the old wave comes back: until the new wave starts, nobody is alive.
    world.Advance(2.5);
    for (Zombie* zombie : game.ObjectPoolingController()->GetActiveZombies()) {
        EXPECT_FALSE(zombie->IsAlive());
    }
    EXPECT_EQ(game.MoneyController()->CapsCount(), afterBoss);
}

TEST(RunScenario, BestLevelCountsOnlyCompletedLevels) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    for (int i = 0; i < 6; ++i) {
        game.SetNewWave(false, false);
    }
    ASSERT_EQ(game.WaveController()->GameWaveIndex(), 7);
    game.EndGame();
    game.Menu();
    EXPECT_EQ(world.Store().GetInt("MaxLevel", -1), 6);
    // A shorter run never lowers it.
    game.StartGame();
    game.SetNewWave(false, false);
    game.EndGame();
    game.Menu();
    EXPECT_EQ(world.Store().GetInt("MaxLevel", -1), 6);
}

} // namespace
} // namespace Game
