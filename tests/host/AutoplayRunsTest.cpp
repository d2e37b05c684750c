#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/scene/Scenes.h"
#include "game/ui/UIController.h"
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

// The real game over a fresh in-memory profile, at the loading scene, as the probe starts it.
struct FreshGame {
    Engine::Log log;
    Engine::ScopedLog scope{log};
    Engine::MemoryKeyValueStore store;
    Engine::FixedWallClock clock;
    Engine::Localization localization;
    Engine::RecordingAnalytics analytics;
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;
    Engine::Platform platform{{&log, &store, &clock, &localization, &analytics, &audio, &haptics}, 11};

    FreshGame() {
        log.SetEcho(false);
        localization.LoadFolder(Game::DefaultDataDir() + "/localization");
        Game::RegisterScenes(platform, Game::DefaultDataDir());
        platform.LoadScene(Game::LoadingSceneName);
    }
};

// Each run's record, with what the profile said as the record arrived.
struct Seen {
    App::AutoplayRun run;
};

TEST(AutoplayRuns, EveryRunIsRecordedOnceWithItsReviveAndTheProfilesBest) {
    FreshGame game;
    std::vector<Seen> seen;
    App::AutoplaySettings settings;
    settings.maxFrames = App::StallFrames * 20; // a safety net only
    settings.maxRuns = 5;
    // A card may revive by itself; without cards every death opens the offer.
    settings.useCards = false;
    settings.runEnded = [&](const App::AutoplayRun& run) {
        seen.push_back({run});
        if (run.run == 2) {
            // As the menu does after the last chapter: a reward panel over everything until claimed.
            Game::GameController::Instance()->UIController()->ActiveChapterReward(true);
        }
    };
    const App::AutoplayStats stats = App::PlayAutoplay(game.platform, settings);
    ASSERT_FALSE(stats.stalled);
    ASSERT_EQ(stats.runs, 5);
    ASSERT_EQ(seen.size(), 5u);
    int revives = 0;
    int best = 0;
    int64_t capsSpent = 0;
    int upgradesBefore = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        const App::AutoplayRun& run = seen[i].run;
        SCOPED_TRACE("run " + std::to_string(run.run));
        EXPECT_EQ(run.run, static_cast<int>(i) + 1);
        // Each death opens the offer, once a run, and the bot takes it, a reward panel left open in the menu
        // or not.
        EXPECT_EQ(run.revives, 1);
        revives += run.revives;
        best = std::max(best, run.level);
        EXPECT_EQ(run.bestLevel, best) << "the profile's best is the best run so far";
        EXPECT_GT(run.level, 0);
        EXPECT_GT(run.coinsBanked, 0);
        EXPECT_GT(run.gameSeconds, 0);
        EXPECT_GE(run.upgradesOwned, upgradesBefore) << "permanent steps are never lost";
        upgradesBefore = run.upgradesOwned;
        capsSpent += run.capsSpent;
    }
    EXPECT_EQ(stats.revives, revives);
    EXPECT_GT(stats.claims, 0) << "five runs complete quests and achievement tiers, and the bot claims them";
    EXPECT_GT(capsSpent, 0);
    EXPECT_GT(seen.back().run.upgradesOwned, 0);
    EXPECT_NE(App::AutoplaySummary(stats).find("\"revives\":" + std::to_string(revives) + ","),
              std::string::npos)
        << App::AutoplaySummary(stats);
    EXPECT_TRUE(game.log.ErrorLines().empty()) << game.log.ErrorLines().front();
}

TEST(AutoplayRuns, TheBotStartsItsRunsAtTheDifficultyAskedFor) {
    for (const int difficulty : {1, 3, 5}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        FreshGame game;
        std::vector<int> stored;
        App::AutoplaySettings settings;
        settings.maxFrames = App::StallFrames * 10; // a safety net only
        settings.maxRuns = 2;
        settings.difficulty = difficulty;
        // The run saves its difficulty with its progress; read it while the run is on.
        settings.progress = [&](const std::string&) {
            stored.push_back(static_cast<int>(game.store.GetInt("GameDifficulty", 0)));
        };
        const App::AutoplayStats stats = App::PlayAutoplay(game.platform, settings);
        ASSERT_FALSE(stats.stalled);
        ASSERT_FALSE(stored.empty());
        for (int d : stored) {
            EXPECT_EQ(d, difficulty);
        }
    }
}

TEST(AutoplayRuns, TheBotTakesTheFreeLootAndPlaysItsCardsUnlessToldNot) {
    for (const bool useCards : {true, false}) {
        SCOPED_TRACE(useCards ? "with cards" : "without cards");
        FreshGame game;
        std::vector<App::AutoplayRun> runs;
        App::AutoplaySettings settings;
        settings.maxFrames = App::StallFrames * 10; // a safety net only
        settings.maxRuns = 2;
        settings.useCards = useCards;
        settings.runEnded = [&](const App::AutoplayRun& run) { runs.push_back(run); };
        const App::AutoplayStats stats = App::PlayAutoplay(game.platform, settings);
        ASSERT_FALSE(stats.stalled);
        ASSERT_EQ(runs.size(), 2u);
        // The five slots of a fresh profile's free loot, the last of them a silver key.
        EXPECT_EQ(stats.loot, 5);
        EXPECT_EQ(game.store.GetInt("LootSearchingAvailableIndex", 0), 5);
        if (useCards) {
            EXPECT_GE(runs[0].boxesOpened, 1) << "the loot's silver key opens a box before the first run";
            EXPECT_GE(runs[0].cardsUnlocked, 1);
            EXPECT_EQ(runs[0].activeCards, 1) << "a fresh profile's one free slot holds a card";
        } else {
            EXPECT_EQ(stats.boxes, 0);
            EXPECT_GE(game.store.GetInt("SilverKey", -1), 1) << "the loot's key stays unused";
            EXPECT_EQ(runs.back().cardsUnlocked, 0);
            EXPECT_EQ(runs.back().activeCards, 0);
        }
        EXPECT_TRUE(game.log.ErrorLines().empty()) << game.log.ErrorLines().front();
    }
}

} // namespace
