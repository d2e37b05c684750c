#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/BattleData.h"
#include "game/battle/Boolet.h"
#include "game/economy/MoneyController.h"
#include "game/scene/Scenes.h"
#include "platform/Decimal.h"
#include "platform/KeyValueStore.h"

namespace Game {
namespace {

using Engine::Decimal;
using Testing::Battle;

// A boss at the tower: its death clears the wave, whatever else is on the field.
Zombie& BossAtTheTower(Battle& b, int health, int attack) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    const auto& t = data.zombies[static_cast<size_t>(ZombieType::Boss)];
    return b.Place(ZombieType::Boss,
                   b.Tower() + Engine::Vector3{0, 0, data.towerRadius + t.colliderRadius + 0.2f}, health,
                   attack);
}

// What the profile and the wallet hold of the run at a moment.
struct RunRecord {
    int level;
    int lastLevelIndex;
    int maxLevel;
    int coinsInGame;
    int caps;
    std::string health;
};

RunRecord Record(Battle& b) {
    return {b.Waves().GameWaveIndex(),
            b.world.Store().GetInt("LastLevelIndex", -1),
            b.world.Store().GetInt("MaxLevel", -1),
            b.Game().MoneyController()->CoinsInGameCount(),
            b.Game().MoneyController()->CapsCount(),
            b.world.Store().GetString("CurrentHealth", "")};
}

void ExpectUnchanged(const RunRecord& before, const RunRecord& after, const char* when) {
    EXPECT_EQ(after.level, before.level) << when;
    EXPECT_EQ(after.lastLevelIndex, before.lastLevelIndex) << when;
    EXPECT_EQ(after.maxLevel, before.maxLevel) << when;
    EXPECT_EQ(after.coinsInGame, before.coinsInGame) << when;
    EXPECT_EQ(after.caps, before.caps) << when;
    EXPECT_EQ(after.health, before.health) << when;
}

// The punch that kills the survivor lands its spikes on a boss that they kill: the run is lost, so the
// kill must not start the next level, pay, or save the run past the lost level.
TEST(RunState, SpikesOfTheKillingPunchDoNotClearTheWaveAfterTheDeath) {
    Battle b(Testing::StagedOptions(0, 2));
    b.Quiet();
    b.Character().SetMaxDistance(0.001f); // only the spikes hurt the boss
    b.Defence(ImproveDefence::SpikedSkin) = Decimal(1000000);
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const RunRecord before = Record(b);
    Zombie& boss = BossAtTheTower(b, 1, 1000000);
    ASSERT_TRUE(b.StepUntil(5, [&] { return b.Game().GameState() != GameState::Play; }));
    EXPECT_EQ(b.Game().GameState(), GameState::Lose);
    ExpectUnchanged(before, Record(b), "after the death");
    // The boss may stand or fall, but its fall pays nothing and starts nothing.
    (void)boss;
    EXPECT_EQ(b.Character().CurrentHealth(), Decimal(0));
    // Nor later, when the revive offer opens and the run is settled.
    b.world.Advance(2.5);
    EXPECT_EQ(b.Game().GameState(), GameState::Lose);
    ExpectUnchanged(before, Record(b), "under the revive offer");
}

// A bullet in flight when the survivor dies lands after the death.
TEST(RunState, ABulletThatLandsAfterTheDeathDoesNotKill) {
    Battle b;
    b.Quiet();
    b.Character().SetMaxDistance(0.001f);
    Zombie& boss = b.Place(ZombieType::Boss, b.Tower() + Engine::Vector3{0, 0, 10}, 1, 0);
    const RunRecord before = Record(b);
    b.Game().Lose();
    // A shot as the gun fires it, landing in Lose.
    Boolet* boolet = b.Pools().GetPooledBoolet();
    ASSERT_NE(boolet, nullptr);
    boolet->Owner().SetActive(true);
    boolet->SetBoolet(boss, b.Character().GetTransform());
    const Decimal health = boss.CurrentHealth();
    boss.HitZombie(*boolet);
    EXPECT_EQ(boss.CurrentHealth(), health);
    EXPECT_TRUE(boss.IsAlive());
    ExpectUnchanged(before, Record(b), "after the late hit");

    // After the settlement no kill pays either, and the end panel starts no wave.
    b.world.Advance(2.1);
    b.Game().ShowEndGameReward(false);
    ASSERT_EQ(b.Game().GameState(), GameState::Complete);
    const int banked = b.world.Store().GetInt("Coins", 0);
    b.Game().SetZombieDeath(ZombieType::Boss, 100, 100, nullptr);
    EXPECT_EQ(b.Game().MoneyController()->CoinsInGameCount(), before.coinsInGame);
    EXPECT_EQ(b.Waves().GameWaveIndex(), before.level);
    EXPECT_EQ(b.Game().GameState(), GameState::Complete);
    EXPECT_EQ(b.world.Store().GetInt("Coins", 0), banked);
}

// A revive replays the level that was lost, and a stored health is never below zero.
TEST(RunState, AReviveAfterALateKillReplaysTheLostLevel) {
    Battle b(Testing::StagedOptions(0, 2));
    b.Quiet();
    b.Character().SetMaxDistance(0.001f);
    b.Defence(ImproveDefence::SpikedSkin) = Decimal(1000000);
    b.Defence(ImproveDefence::Regeneration) = Decimal(0);
    const int level = b.Waves().GameWaveIndex();
    BossAtTheTower(b, 1, 1000000);
    ASSERT_TRUE(b.StepUntil(5, [&] { return b.Game().GameState() == GameState::Lose; }));
    b.world.Advance(2.1);
    b.Game().Reviving(true);
    EXPECT_EQ(b.Game().GameState(), GameState::Play);
    EXPECT_EQ(b.Waves().GameWaveIndex(), level);
    EXPECT_EQ(b.world.Store().GetInt("LastLevelIndex", -1), level - 1);
    const auto stored = Decimal::Parse(b.world.Store().GetString("CurrentHealth", ""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_GT(*stored, Decimal(0));
}

// A run saved with a health at or below zero (by an older build) resumes with a living survivor.
TEST(RunState, AResumedRunWithANonPositiveHealthStartsAlive) {
    for (const char* health : {"-35.5", "0"}) {
        Testing::WorldOptions options = Testing::BattleOptions();
        options.profile["IsRunCompleted"] = 0;
        options.profile["LastLevelIndex"] = 4;
        options.profile["CurrentHealth"] = std::string(health);
        Testing::World world(options);
        world.LoadMain();
        world.AdvanceRealtime(0.2);
        GameController& game = world.Game();
        ASSERT_EQ(game.GameState(), GameState::Play) << health;
        EXPECT_EQ(game.WaveController()->GameWaveIndex(), 5) << health;
        EXPECT_GT(game.CharacterController()->CurrentHealth(), Decimal(0)) << health;
        EXPECT_FALSE(game.CharacterController()->IsDead()) << health;
        EXPECT_EQ(world.ErrorLines().size(), 1u) << health;
    }
}

// Banking the run and marking it finished are one write: an application stopped on the end panel must
// not offer the run again, or a second ending would bank its coins twice.
TEST(RunState, TheEndPanelBanksTheRunOnceAndMarksItFinished) {
    Battle b;
    b.Quiet();
    b.Game().MoneyController()->SetCoinsInGame(40, MoneyTextAnimation::Simple);
    b.Game().SaveLevelProgress();
    const int coins = b.world.Store().GetInt("Coins", 0);
    b.Game().Lose();
    b.world.Advance(2.1);
    b.Game().ShowEndGameReward(false);
    ASSERT_EQ(b.Game().GameState(), GameState::Complete);
    EXPECT_EQ(b.world.Store().GetInt("Coins", 0), coins + 40);
    EXPECT_EQ(b.world.Store().GetInt("IsRunCompleted", 0), 1);
    // A second settlement of the same run, by any control, banks nothing.
    b.Game().ShowEndGameReward(false);
    b.Game().EndGame();
    EXPECT_EQ(b.world.Store().GetInt("Coins", 0), coins + 40);

    // The application stops here and starts again: no run is offered, nothing is banked again.
    b.world.LoadLoadingScene();
    EXPECT_FALSE(b.world.Scene().Find("ResumeGame")->ActiveSelf());
    b.world.AdvanceUntilScene("Main", 3);
    b.world.AdvanceRealtime(0.5);
    EXPECT_EQ(b.Game().GameState(), GameState::Menu);
    EXPECT_EQ(b.world.Store().GetInt("Coins", 0), coins + 40);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The loading scene reads the run's flags through the profile's checks like the game scene does.
TEST(RunState, TheLoadingSceneReportsAFlagThatHoldsText) {
    Testing::WorldOptions options;
    options.profile = {{"IsRunCompleted", std::string("yes")}, {"IsTutorialInGameActive", 0}};
    Testing::World world(options);
    world.LoadLoadingScene();
    EXPECT_FALSE(world.Scene().Find("ResumeGame")->ActiveSelf());
    const auto errors = world.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("IsRunCompleted"), std::string::npos) << errors[0];
}

} // namespace
} // namespace Game
