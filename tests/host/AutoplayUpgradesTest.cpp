#include <string>

#include <gtest/gtest.h>

#include "game/scene/Scenes.h"
#include "headless/Autoplay.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/FixedWallClock.h"
#include "platform/Haptics.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"

namespace {

// The bot over the real game: between runs it spends its coins on permanent upgrades, in battle its
// caps on in-battle ones, and the game logs no error on the way.
TEST(AutoplayUpgrades, TheBotSpendsCoinsBetweenRunsAndCapsInBattle) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    Engine::MemoryKeyValueStore store;
    Engine::FixedWallClock clock;
    Engine::Localization localization;
    localization.LoadFolder(Game::DefaultDataDir() + "/localization");
    Engine::RecordingAnalytics analytics;
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;
    Engine::Platform platform({&log, &store, &clock, &localization, &analytics, &audio, &haptics}, 7);
    Game::RegisterScenes(platform, Game::DefaultDataDir());
    platform.LoadScene(Game::LoadingSceneName);
    const App::AutoplayStats stats =
        App::PlayAutoplay(platform, App::StallFrames, std::nullopt, nullptr, true, 4);
    ASSERT_FALSE(stats.stalled);
    EXPECT_EQ(stats.runs, 4);
    EXPECT_GT(stats.battleUpgrades, 0);
    EXPECT_GT(stats.upgrades, 0);
    // What it bought is in the profile.
    EXPECT_NE(store.GetString("AttackImprovesCountersString", "[0,0,0,0,0,0,0,0,0,0]"),
              "[0,0,0,0,0,0,0,0,0,0]");
    EXPECT_TRUE(log.ErrorLines().empty()) << log.ErrorLines().front();
}

} // namespace
