/*
 * Checks how a wave is made up, which level and strength it has, when its zombies arrive and what
 * ends it. Most tests put in their own wave table, set the index and call SetNewWave, in that
 * order, because SetNewWave moves on from the index to the next level and picks the wave for it.
 * The spawner then draws the order of kinds for that wave, and reported deaths lead the wave
 * controller to the next one. Curves, pauses and radii are loaded from the game's own data, so the
 * expected values follow that data.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/BattleData.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/scene/Scenes.h"
#include "platform/KeyValueStore.h"

namespace Game {
namespace {

using Testing::Battle;
using Testing::BattleOptions;
using Testing::WorldOptions;

// Counts by the numeric value of the kind, so the result lines up with the count lists in
// WaveData. Every kind must therefore lie below ZombieKindCount. Kinds that do not occur stay at
// zero.
std::array<int, ZombieKindCount> CountKinds(const std::vector<ZombieType>& order) {
    std::array<int, ZombieKindCount> counts{};
    for (ZombieType type : order) {
        ++counts[static_cast<size_t>(type)];
    }
    return counts;
}

TEST(BattleWaves, SpawnOrderHoldsEveryKindOfTheWaveAndFillsTheRestWithSimple) {
    struct Case {
        int32_t all;
        std::vector<int32_t> counts;
        std::array<int, ZombieKindCount> expected;
    };
    // The special kinds are taken as listed and Simple fills what is left: 20 - 3 - 2 = 15. In the
    // last case the listed 4 is ignored and all 6 become Simple.
    const Case cases[] = {
        {20, {0, 3, 2, 0, 0}, {15, 3, 2, 0, 0}},
        {5, {0, 2, 1, 1, 1}, {0, 2, 1, 1, 1}}, // the special kinds fill the wave exactly
        {6, {4, 0, 0, 0, 0}, {6, 0, 0, 0, 0}}, // the Simple entry changes nothing
    };
    for (const Case& c : cases) {
        Battle b;
        b.Waves().SetWaveDatas({WaveData("test", c.all, c.counts)});
        b.Waves().SetIndexes(0);
        b.Waves().SetNewWave(true, false);
        b.Spawner().SpawnZombies();
        // The order is complete as soon as SpawnZombies returns, so no time has to pass before it
        // is counted.
        EXPECT_EQ(CountKinds(b.Spawner().ZombieTypesInWave()), c.expected) << c.all;
    }
}

TEST(BattleWaves, SpawnOrderIsDrawnAnewForEachSeed) {
    std::vector<std::vector<ZombieType>> orders;
    for (uint32_t seed : {1u, 2u, 3u}) {
        Battle b(BattleOptions(seed));
        b.Waves().SetWaveDatas({WaveData("test", 20, {0, 3, 2, 0, 0})});
        b.Waves().SetIndexes(0);
        b.Waves().SetNewWave(true, false);
        b.Spawner().SpawnZombies();
        orders.push_back(b.Spawner().ZombieTypesInWave());
    }
    // Fails only if all three orders are equal. Two may match by chance, though 15, 3 and 2 of a
    // kind can be arranged in 155040 ways.
    EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2]);
}

TEST(BattleWaves, LevelsBeyondTheLastWaveKeepItsWaveAndCurveValues) {
    Battle b(BattleOptions(), 2);
    std::vector<WaveData> waves;
    for (int32_t i = 1; i <= 10; ++i) {
        // Each wave's size is its own number, and the name tells which wave was picked.
        waves.emplace_back("wave" + std::to_string(i), i, std::vector<int32_t>{0, 0, 0, 0, 0});
    }
    b.Waves().SetWaveDatas(waves);
    const BattleData data = LoadBattleData(DefaultDataDir());
    const float multiplier = 10; // difficulty 2
    // The multiplication is done in float and converted afterwards, since the comparison below is
    // exact.
    const Engine::Decimal health = Engine::Decimal::FromFloat(data.healthCurve.Evaluate(10) * multiplier);
    const Engine::Decimal attack = Engine::Decimal::FromFloat(data.attackCurve.Evaluate(10) * multiplier);
    // If the curve had the same value at 10 and 15, the test could not tell a held value from one
    // that goes on growing.
    ASSERT_NE(health, Engine::Decimal::FromFloat(data.healthCurve.Evaluate(15) * multiplier));

    // Set once, before the loop: the two SetNewWave calls move the level to 15 and then 16 while
    // the wave stays the tenth.
    b.Waves().SetIndexes(14);
    for (int32_t level : {15, 16}) {
        b.Waves().SetNewWave(true, false);
        EXPECT_EQ(b.Waves().GameWaveIndex(), level);
        EXPECT_EQ(b.Waves().CurrentWave().Name(), "wave10");
        EXPECT_EQ(b.Waves().GetHealthForZombie(), health) << level;
        EXPECT_EQ(b.Waves().GetAttackForZombie(), attack) << level;
    }
}

// Returns the events added since the earlier copy. This holds only while the log grows at its end:
// with 2 events before and 5 after, the last 3 are returned.
std::vector<std::string> NewEvents(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after) {
    return {after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()};
}

TEST(BattleWaves, ANewRecordReportsEachLevelPastTheOldRecordButNewRunsAndRevivesReportNone) {
    WorldOptions options = BattleOptions();
    // One record for each difficulty, so the second entry is the one for difficulty 2.
    options.profile["MaxLevelsAnalyticsString"] = std::string("[0,5,0,0,0]");
    Battle b(options, 2);
    AirDropRewardController& airDrop = *b.Game().AirDropRewardController();
    const int32_t counted = airDrop.LevelCounter();
    EXPECT_GE(counted, 1); // the run's first wave counts for the air drop

    // Level 8 cleared at difficulty 2 with a record of 5.
    b.Waves().SetIndexes(8);
    // A copy, so that events added by the next call do not appear in it.
    auto before = b.world.AnalyticsEvents();
    b.Waves().SetNewWave(false, false);
    EXPECT_EQ(NewEvents(before, b.world.AnalyticsEvents()),
              (std::vector<std::string>{"Difficulty_2_max_level_6", "Difficulty_2_max_level_7",
                                        "Difficulty_2_max_level_8"}));
    EXPECT_EQ(b.world.Store().GetString("MaxLevelsAnalyticsString", ""), "[0,8,0,0,0]");

    // A revive repeats level 9 and a new run starts past the record: neither reports, both count.
    b.Waves().ResetAfterRevive();
    b.Waves().SetIndexes(12);
    before = b.world.AnalyticsEvents();
    b.Waves().SetNewWave(false, true);
    b.Waves().SetNewWave(true, false);
    EXPECT_EQ(NewEvents(before, b.world.AnalyticsEvents()), std::vector<std::string>{});
    // Three waves have started since the first reading: the one after level 8, the revived one and
    // the new run's.
    EXPECT_EQ(airDrop.LevelCounter(), counted + 3);
    EXPECT_EQ(b.Waves().MaxLevelsCount()[1], 8);
}

TEST(BattleWaves, ZombiesComeOnTheSpawnCircleAfterTheStartDelay) {
    Battle b;
    const BattleData data = LoadBattleData(DefaultDataDir());
    b.world.Advance(2.9);
    EXPECT_TRUE(b.Pools().GetActiveZombies().empty());
    // The first comes one spawn pause after the 3 s start delay.
    double waited = 2.9;
    // The upper bound keeps the loop from running forever if nothing spawns; the size check below
    // then fails.
    while (b.Pools().GetActiveZombies().empty() && waited < 3.0 + data.spawnTimeMax + 0.1) {
        b.world.StepFrames(1);
        waited += 1.0 / 60.0;
    }
    ASSERT_EQ(b.Pools().GetActiveZombies().size(), 1u);
    EXPECT_GE(waited, 3.0 + data.spawnTimeMin - 1e-3);
    const Zombie& first = *b.Pools().GetActiveZombies()[0];
    Engine::Vector3 offset = first.GetTransform().Position() - b.Tower();
    offset.y = 0;
    // The zombie may already have walked for one frame at 60 frames a second, so the distance may
    // be off by that step.
    EXPECT_NEAR(offset.Magnitude(), data.radiusSpawn, first.Speed() / 60.0f + 1e-3f);
    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(first.CurrentHealth(), b.Waves().GetHealthForZombie());
}

TEST(BattleWaves, ABattleLostBeforeTheFirstSpawnSpawnsNothing) {
    Battle b;
    b.world.Advance(2);
    b.Character().Death();
    ASSERT_EQ(b.Game().GameState(), GameState::Lose);
    b.world.AdvanceRealtime(1.5); // past the wave's start delay, before the revive decision
    EXPECT_TRUE(b.Pools().GetActiveZombies().empty());
    // The pending spawn has to be dropped, not merely delayed.
    EXPECT_FALSE(b.Spawner().IsSpawning());
}

TEST(BattleWaves, KillingTheBossClearsItsWaveWhateverIsLeft) {
    Battle b;
    b.Quiet();
    // Eight zombies with one boss leave seven Simple ones. After one Simple death and the boss's,
    // six have not been killed, yet the wave is over.
    b.Waves().SetWaveDatas({WaveData("boss", 8, {0, 0, 0, 0, 1}), WaveData("next", 4, {0, 0, 0, 0, 0})});
    b.Waves().SetIndexes(0);
    b.Waves().SetNewWave(true, false);
    b.Waves().ZombieDead(ZombieType::Simple);
    EXPECT_EQ(b.Waves().DeadZombiesCount(), 1);
    EXPECT_EQ(b.Waves().GameWaveIndex(), 1);
    b.Waves().ZombieDead(ZombieType::Boss);
    EXPECT_EQ(b.Waves().GameWaveIndex(), 2);
    EXPECT_EQ(b.Waves().CurrentWave().Name(), "next");
    // The next wave begins its count at zero; the boss's own death is not carried over.
    EXPECT_EQ(b.Waves().DeadZombiesCount(), 0);
}

} // namespace
} // namespace Game
