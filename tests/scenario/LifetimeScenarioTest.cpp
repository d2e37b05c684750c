#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/BattleData.h"
#include "game/scene/Scenes.h"

// Nothing started in one life of an object — a wave, a pooled zombie's life — runs on into the next.

namespace Game {
namespace {

using Testing::Battle;

double Now(Battle& b) {
    return b.world.Scene().GetTime().TimeSinceStart();
}

// Steps frames until `done` holds or the game time runs out; returns whether it held.
template <typename Done> bool StepUntil(Battle& b, double gameSeconds, Done done) {
    const double end = Now(b) + gameSeconds;
    while (!done()) {
        if (Now(b) > end) {
            return false;
        }
        b.world.StepFrames(1);
    }
    return true;
}

// A restart in the middle of a spawn pause starts the new wave from its own beginning: its first zombie
// comes after the wave's start delay and one spawn pause, and every later one after one pause more.
TEST(LifetimeScenario, ARestartDuringASpawnPauseLeavesTheNewWaveItsOwnTimes) {
    const BattleData data = LoadBattleData(DefaultDataDir());
    const double startDelay = 3.0; // the spawner's pause before a wave's first spawn pause
    const double frame = 1.0 / 60.0;
    for (int spawnedBeforeRestart : {1, 3}) {
        Battle b;
        ASSERT_TRUE(StepUntil(b, 30, [&] { return b.Spawner().ZombieIndex() == spawnedBeforeRestart; }));
        b.world.Advance(data.spawnTimeMin / 2); // inside the next pause
        ASSERT_TRUE(b.Spawner().IsSpawning());
        b.Game().RestartGame();
        ASSERT_EQ(b.Spawner().ZombieIndex(), 0);

        std::vector<double> spawnedAt;
        const double restartedAt = Now(b);
        while (spawnedAt.size() < 3 && Now(b) < restartedAt + 20) {
            const int before = b.Spawner().ZombieIndex();
            b.world.StepFrames(1);
            if (b.Spawner().ZombieIndex() != before) {
                spawnedAt.push_back(Now(b) - restartedAt);
            }
        }
        ASSERT_EQ(spawnedAt.size(), 3u) << spawnedBeforeRestart;
        EXPECT_GE(spawnedAt[0], startDelay + data.spawnTimeMin - frame) << spawnedBeforeRestart;
        EXPECT_LE(spawnedAt[0], startDelay + data.spawnTimeMax + 3 * frame) << spawnedBeforeRestart;
        for (size_t i = 1; i < spawnedAt.size(); ++i) {
            EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], data.spawnTimeMin - frame) << spawnedBeforeRestart;
            EXPECT_LE(spawnedAt[i] - spawnedAt[i - 1], data.spawnTimeMax + 3 * frame) << spawnedBeforeRestart;
        }
        EXPECT_EQ(b.Pools().GetActiveZombies().size(), 3u) << spawnedBeforeRestart;
    }
}

} // namespace
} // namespace Game
