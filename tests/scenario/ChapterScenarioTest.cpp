/*
 * Plays whole chapter stories against a simulated world: runs crossing from one chapter to the
 * next, unlocking, level rewards, the skip offer and browsing the map. A test builds a profile
 * with Veteran or Skipper, hands it to Chaptered, which loads the main scene, then drives the
 * controllers or clicks widgets and moves time forward by hand. Results are read back from the
 * stored profile, the widgets and the scenery. Chapters are counted from 0 in code and profile but
 * from 1 in texts and scenery names, while levels are counted from 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/ChapterController.h"
#include "game/battle/EnvironmentManager.h"
#include "game/battle/WaveController.h"
#include "game/battle/ZombieSpawner.h"
#include "game/economy/Abbreviate.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/rewards/BoxAnimation.h"
#include "game/rewards/RewardController.h"
#include "game/profile/PrefsController.h"
#include "game/scene/GameData.h"
#include "game/scene/Scenes.h"
#include "game/ui/ChapterUIController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

// The shipped chapters, so the tests follow the designer's numbers instead of copying them.
const ChapterData& Chapters() {
    // Loaded on the first call and shared by the tests that follow, so references into it, such as
    // the thresholds taken below, stay valid until the program ends.
    static const ChapterData data = LoadGameData(DefaultDataDir()).chapters;
    return data;
}

// The level whose clearing ends the chapter, on the same scale as GameWaveIndex. The chapter is
// counted from 0 and is not range-checked, so a negative one would turn into a huge index.
int LastLevel(int chapter) {
    return Chapters().needLevelsForNewChapter[static_cast<size_t>(chapter)];
}

// A profile with both tutorials switched off, so that they do not interfere with the run or the
// menu. Entries in `more` are written last and therefore win over these defaults.
WorldOptions Veteran(std::map<std::string, std::variant<int, std::string>> more = {}) {
    WorldOptions options;
    options.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}};
    for (auto& [key, value] : more) {
        options.profile[key] = value;
    }
    return options;
}

// A world already standing in the main scene, with shortcuts to the parts the chapter tests look
// at. The shortcuts ask the running game on each call instead of keeping pointers, so they can
// still be used after a test loads the scene again.
struct Chaptered {
    World world;
    // The profile has to be in the world before the scene loads, because opening the scene already
    // reads it and may correct ActiveChapter.
    explicit Chaptered(WorldOptions options) : world(std::move(options)) { world.LoadMain(); }

    GameController& Game() { return world.Game(); }
    ChapterController& Chapter() { return *Game().ChapterController(); }
    EnvironmentManager& Env() { return *Game().EnvironmentManager(); }
    WaveController& Waves() { return *Game().WaveController(); }
    const ChapterUIController::Widgets& Map() {
        return Game().UIController()->ChapterUIController()->GetWidgets();
    }
    // The profile's value, 0 where the game has not written it yet.
    int Stored(const char* key) { return world.Store().GetInt(key, 0); }
    // The enum value is the index into the canvas list, so the order of the enum and of the
    // canvases must agree. The overload below does the same for the reward panels.
    bool Open(InteractivePanels panel) {
        return Game().UIController()->GetWidgets().interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
    }
    bool Open(RewardPanels panel) {
        return Game().UIController()->GetWidgets().rewardCanvases[static_cast<size_t>(panel)]->Enabled();
    }
    // Only the given chapter's tower stands.
    void ExpectOnlyTower(int chapter) {
        // An ASSERT that fails in here leaves only this helper; the calling test goes on with its
        // next line.
        const auto& towers = Env().Towers();
        ASSERT_EQ(towers.size(), ChapterData::kChapterCount);
        for (size_t i = 0; i < towers.size(); ++i) {
            EXPECT_EQ(towers[i]->ActiveSelf(), static_cast<int>(i) == chapter) << "tower " << i;
        }
        // The index, the towers and the scenery object are checked apart, since a chapter change
        // has to move all three. Chapter 0 stands in \"Environment1\".
        EXPECT_EQ(Env().CurrentEnv(), chapter);
        ASSERT_NE(Env().Env(), nullptr);
        EXPECT_EQ(Env().Env()->Name(), "Environment" + std::to_string(chapter + 1));
    }
    // A run whose last completed level is `completed`, ended and back at the menu.
    void RunTo(int completed) {
        // The wave index names the level being played, one past the last completed one. RunTo(5)
        // sets index 6, and ending there records 5 as the best level. Menu comes after EndGame
        // because unlocking and chapter rewards are checked once the menu is back.
        Game().StartGame();
        Waves().SetIndexes(completed + 1);
        Game().EndGame();
        Game().Menu();
    }
    // Expected texts go through the same localization as the game, so they follow the current
    // language and do not break when a translation is reworded.
    std::string Localized(std::string_view term, const Engine::Localization::Parameters& parameters = {}) {
        return world.Platform().GetLocalization().Get(term, parameters);
    }
};

// Follows the passage along its timeline: the banner is up after 1.1 seconds, the loading cover
// and new scenery are there after 4.1, and the next wave has started after 6.4.
TEST(ChapterScenario, ARunPassesIntoTheNextChapterAfterItsLastLevelAndGoesOnThere) {
    Chaptered c(Veteran());
    c.Game().StartGame();
    // Placed one level short, so that an ordinary SetNewWave leads into the last level. This shows
    // that reaching that level does not end the chapter; only the next call does.
    c.Waves().SetIndexes(LastLevel(0) - 1);
    c.Game().SetNewWave(false, false);
    ASSERT_EQ(c.Waves().GameWaveIndex(), LastLevel(0));
    c.ExpectOnlyTower(0);

    // The chapter's last level is cleared: no wave starts, the run is in the next chapter.
    c.Game().SetNewWave(false, false);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0));
    // The profile moves to the new chapter at once, while the old tower stays in view until the
    // cover is up.
    EXPECT_EQ(c.Stored("ActiveChapter"), 1);
    EXPECT_EQ(c.Game().GameState(), GameState::Play);
    const GameUI::Widgets& hud = c.Game().GameUI()->GetWidgets();
    c.world.Advance(1.1);
    EXPECT_TRUE(hud.chapterCompleted->ActiveSelf());
    EXPECT_EQ(
        hud.chapterCompletedText->Value(),
        c.Localized("Chapter Completed", {{"CHAPTER_VALUE", "1"}, {"VALUE", c.Localized("Chapter City")}}));
    c.ExpectOnlyTower(0);

    // The scenery and tower change behind the cover, the banner goes.
    c.world.Advance(3);
    EXPECT_FALSE(hud.chapterCompleted->ActiveSelf());
    EXPECT_TRUE(c.Game().UIController()->GetWidgets().loading->ActiveSelf());
    c.ExpectOnlyTower(1);
    // The old scenery is looked up only after one more frame, which gives its removal time to take
    // effect.
    c.world.StepFrames(1);
    EXPECT_EQ(c.world.Scene().Find("Environment1"), nullptr) << "one scenery at a time";
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0));

    // The new chapter's first level starts and is saved as the run's place.
    c.world.Advance(2.3);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 1);
    // LastLevelIndex holds the completed levels, one less than the wave being played, so here it
    // equals the old chapter's last level.
    EXPECT_EQ(c.Stored("LastLevelIndex"), LastLevel(0));
    EXPECT_EQ(c.Game().GameState(), GameState::Play);
    // Its end is the next chapter's, not this one's.
    c.Game().SetNewWave(false, false);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 2);
    EXPECT_EQ(c.Stored("ActiveChapter"), 1);
}

// Leaving while the passage is still waiting must cancel it, or its delayed steps would change
// scenery and start a wave at the menu.
TEST(ChapterScenario, APassageEndsWithTheRunThatLeftItsBattle) {
    Chaptered c(Veteran());
    c.Game().StartGame();
    // Sets the run directly on the last level, so the next SetNewWave starts the passage.
    c.Waves().SetIndexes(LastLevel(0));
    c.Game().SetNewWave(false, false);
    ASSERT_EQ(c.Stored("ActiveChapter"), 1);
    // At 1.5 seconds the banner phase is running and the scenery has not changed yet.
    c.world.Advance(1.5);
    c.Game().EndGame();
    c.Game().Menu();
    // Ten seconds are longer than the whole passage of about 6.4, so any step still pending would
    // have shown itself by now.
    c.world.Advance(10);
    EXPECT_EQ(c.Game().GameState(), GameState::Menu);
    EXPECT_EQ(c.Waves().GameWaveIndex(), 0) << "no wave of the passage started after the run ended";
    // The chapter the run passed into is not unlocked yet: the map comes back to the furthest one.
    EXPECT_EQ(c.Stored("ActiveChapter"), 0);
    c.ExpectOnlyTower(0);
    EXPECT_TRUE(c.Map().startButton->Interactable());
}

// A run on this level has completed exactly LastLevel(0) levels, the same number that ends the
// first chapter. A revive must not take that for the chapter's end and start the passage a second
// time.
TEST(ChapterScenario, AReviveOnAChaptersFirstLevelReplaysItThere) {
    Chaptered c(Veteran());
    c.Game().StartGame();
    c.Waves().SetIndexes(LastLevel(0));
    c.Game().SetNewWave(false, false);
    // Seven seconds let the passage finish, so the revive happens in the new chapter's first wave.
    c.world.Advance(7);
    ASSERT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 1);
    c.Game().Revive(true);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 1);
    EXPECT_EQ(c.Stored("ActiveChapter"), 1);
    c.ExpectOnlyTower(1);
}

TEST(ChapterScenario, ARunLeftInAChapterNotYetUnlockedResumesThere) {
    // AvailableChapter is left unset and counts as 0, so chapter 1 is still locked. At the menu
    // that would send the map back to chapter 0, but an unfinished run has to keep its chapter.
    Chaptered c(Veteran({{"IsRunCompleted", 0}, {"LastLevelIndex", LastLevel(0)}, {"ActiveChapter", 1}}));
    // A saved run resumes by itself shortly after the main scene opens, measured in real time; 0.2
    // seconds is enough for it.
    c.world.AdvanceRealtime(0.2);
    ASSERT_EQ(c.Game().GameState(), GameState::Play);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 1);
    c.ExpectOnlyTower(1);
    // Its end is the second chapter's; the first one's is behind it.
    c.Game().SetNewWave(false, false);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(0) + 2);
    EXPECT_EQ(c.Stored("ActiveChapter"), 1);
}

// After the last chapter there is no next one to pass into, so the game goes to Complete after a
// delay, and the chapter's reward is paid on the way back to the menu.
TEST(ChapterScenario, TheLastChaptersEndCompletesTheGameInRealTimeAndPaysAtTheMenu) {
    const int last = static_cast<int>(ChapterData::kChapterCount) - 1;
    // Unlike Skipper's profile, this one sets neither HasGasoline nor MaxLevel, and StartGame is
    // expected to go straight into play without the skip offer.
    Chaptered c(Veteran({{"ActiveChapter", last}, {"AvailableChapter", last}}));
    c.Game().StartGame();
    ASSERT_EQ(c.Game().GameState(), GameState::Play);
    c.Waves().SetIndexes(LastLevel(last) - 1);
    c.Game().SetNewWave(false, false);

    // Clearing the last level marks the end of the game at once, but the state stays Play until
    // the delay has passed.
    c.Game().SetNewWave(false, false);
    EXPECT_TRUE(c.Chapter().IsTheEndOfGame());
    EXPECT_EQ(c.Stored("ActiveChapter"), last);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(last));
    EXPECT_EQ(c.Game().GameUI()->GetWidgets().chapterCompletedText->Value(),
              c.Localized("Chapter Completed", {{"CHAPTER_VALUE", std::to_string(last + 1)},
                                                {"VALUE", c.Localized(Chapters().chapterNamesLoc.back())}}));
    // With the clock stopped by the pause menu only real time runs.
    c.Game().UIController()->PauseMenu(true);
    // Proves that the scene clock stands still, so the change to Complete below can only come from
    // real time.
    ASSERT_EQ(c.world.Scene().GetTime().TimeScale(), 0);
    // The two steps bracket the delay: still Play after 2.3 seconds, Complete after 2.6.
    c.world.AdvanceRealtime(2.3);
    EXPECT_EQ(c.Game().GameState(), GameState::Play);
    c.world.AdvanceRealtime(0.3);
    EXPECT_EQ(c.Game().GameState(), GameState::Complete);
    EXPECT_EQ(c.Waves().GameWaveIndex(), LastLevel(last)) << "no wave after the end";
    c.Game().UIController()->PauseMenu(false);
    // Coins and gasoline are read after completion and before Menu, so the differences below are
    // exactly what the menu pays.
    const int coins = c.Game().MoneyController()->GetCoins();

    const int gasoline = c.Stored("Gasoline");
    c.Game().Menu();
    EXPECT_FALSE(c.Chapter().IsTheEndOfGame());
    EXPECT_TRUE(c.Game().UIController()->GetWidgets().endGame->Enabled());
    EXPECT_TRUE(c.Open(RewardPanels::ChapterReward));
    EXPECT_EQ(c.Game().MoneyController()->GetCoins(), coins + Chapters().chapterCoinsReward.back());
    EXPECT_EQ(c.Stored("Gasoline"), gasoline + 2);
    // The won last level counts, so the chapter's last reward is earned.
    EXPECT_EQ(c.Stored("MaxLevel"), LastLevel(last));
    EXPECT_EQ(c.Chapter().LevelRewardsState().back(), 1);
}

TEST(ChapterScenario, TheBestLevelUnlocksTheNextChapterOnceWhenItReachesTheChaptersEnd) {
    const struct {
        // The two cases sit on either side of the limit: one level short unlocks nothing, the
        // exact last level is enough.
        int best;
        bool unlocks;
    } cases[] = {{LastLevel(0) - 1, false}, {LastLevel(0), true}};
    for (const auto& test : cases) {
        SCOPED_TRACE("best level " + std::to_string(test.best));
        Chaptered c(Veteran());
        // The run itself earns no coins, so any difference from this amount is the chapter reward.
        const int coins = c.Game().MoneyController()->GetCoins();
        c.RunTo(test.best);
        ASSERT_EQ(c.Stored("MaxLevel"), test.best);
        EXPECT_EQ(c.Stored("AvailableChapter"), test.unlocks ? 1 : 0);
        EXPECT_EQ(c.Stored("HasGasoline"), test.unlocks ? 1 : 0);
        EXPECT_EQ(c.Stored("Gasoline"), test.unlocks ? 2 : 0);
        EXPECT_EQ(c.Game().MoneyController()->GetCoins(),
                  coins + (test.unlocks ? Chapters().chapterCoinsReward[0] : 0));
        EXPECT_EQ(c.Open(RewardPanels::ChapterReward), test.unlocks);
        EXPECT_EQ(c.Game().UIController()->GetWidgets().gasolineTopPanel->ActiveSelf(), test.unlocks);
        if (test.unlocks) {
            const ChapterUIController::Widgets& w = c.Map();
            EXPECT_EQ(w.chapterCompletedText->Value(),
                      c.Localized("Chapter Reward Text",
                                  {{"VALUE", "1"}, {"CHAPTER_NAME", c.Localized("Chapter City")}}));
            EXPECT_EQ(w.chapterCompletedCoinsText->Value(), std::to_string(Chapters().chapterCoinsReward[0]));
            EXPECT_EQ(w.chapterCompletedGasolineText->Value(), "2");
        }
        // Another visit to the menu pays nothing more.
        c.Game().UIController()->ActiveChapterReward(false);
        const int after = c.Game().MoneyController()->GetCoins();
        c.RunTo(test.best);
        EXPECT_EQ(c.Game().MoneyController()->GetCoins(), after);
        EXPECT_EQ(c.Stored("AvailableChapter"), test.unlocks ? 1 : 0);
        EXPECT_FALSE(c.Open(RewardPanels::ChapterReward));
    }
}

TEST(ChapterScenario, TheSceneOpensOnTheActiveChapterUnlessItIsLocked) {
    const struct {
        int active;
        int available;
        int opened;
    } cases[] = {{2, 1, 0}, {1, 1, 1}, {3, 3, 3}, {0, 2, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE("active " + std::to_string(test.active) + ", available " +
                     std::to_string(test.available));
        Chaptered c(Veteran({{"ActiveChapter", test.active}, {"AvailableChapter", test.available}}));
        EXPECT_EQ(c.Stored("ActiveChapter"), test.opened);
        c.ExpectOnlyTower(test.opened);
        EXPECT_EQ(c.Map().chapterText->Value(),
                  c.Localized("Chapter Number", {{"CHAPTER_VALUE", std::to_string(test.opened + 1)}}));
        EXPECT_TRUE(c.Map().startButton->Interactable());
    }
}

TEST(ChapterScenario, LevelRewardsAreEarnedByTheBestLevelAndEachPaysItsKeyOnce) {
    const std::vector<int32_t>& thresholds = Chapters().completeLevelsForReward;
    // Between the second and the third level of the first chapter.
    const int best = thresholds[1];
    ASSERT_LT(best, thresholds[2]);
    Chaptered c(Veteran());
    c.RunTo(best);
    // Copies the entries of the first chapter's three boxes. An entry is 0 while unearned, 1 once
    // earned and 2 once claimed.
    const std::vector<int32_t> earned(c.Chapter().LevelRewardsState().begin(),
                                      c.Chapter().LevelRewardsState().begin() + 3);
    EXPECT_EQ(earned, (std::vector<int32_t>{1, 1, 0}));
    const ChapterUIController::Widgets& w = c.Map();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.needLevelsForBoxRewards[i]->Value(),
                  c.Localized("Level Reward Need", {{"LEVEL", std::to_string(thresholds[i])}}));
        EXPECT_EQ(w.boxGlows[i]->ActiveSelf(), i < 2) << "box " << i;
        EXPECT_EQ(w.boxAnimations[i]->Pulsing(), i < 2) << "an earned box pulses in the menu: box " << i;
        EXPECT_FALSE(w.marks[i]->ActiveSelf());
    }

    PrefsController& prefs = *c.Game().PrefsController();
    // Both key counts are kept, so the checks catch a key of the wrong kind as well as one paid
    // twice.
    const int silver = prefs.SilverKey();
    const int gold = prefs.GoldKey();
    EXPECT_TRUE(w.boxes[1]->Click());
    EXPECT_EQ(prefs.SilverKey(), silver + 1);
    // The key is shown on the simple reward panel, which covers the map until it is closed.
    ASSERT_TRUE(c.Open(RewardPanels::SimpleReward));
    // The marks are checked only after this panel closes.
    c.Game().RewardController()->CloseSimpleReward();
    EXPECT_TRUE(w.marks[1]->ActiveSelf());
    EXPECT_FALSE(w.boxGlows[1]->ActiveSelf());
    EXPECT_FALSE(w.boxAnimations[1]->Pulsing());
    // Only the claimed box goes from 1 to 2; box 0 stays earned and can still be claimed.
    EXPECT_EQ(c.world.Store().GetString("LevelRewardsStateString", ""), "[1,2,0,0,0,0,0,0,0,0,0,0]");
    // Once only, and not before it is earned.
    EXPECT_FALSE(w.boxes[1]->Click());
    // These calls go past the buttons to the controller, which has to refuse by itself: box 1 is
    // already at 2 and box 2 is still at 0.
    c.Chapter().ClaimBoxForLevelReward(1);
    c.Chapter().ClaimBoxForLevelReward(2);
    EXPECT_EQ(prefs.SilverKey(), silver + 1);
    EXPECT_EQ(prefs.GoldKey(), gold);

    // The third box is the gold one.
    c.RunTo(thresholds[2]);
    // The first chapter's end also opened the chapter reward, which is taken first.
    ASSERT_TRUE(c.Open(RewardPanels::ChapterReward));
    EXPECT_FALSE(w.boxes[2]->Click()) << "the reward panel covers the map";
    c.Game().UIController()->ActiveChapterReward(false);
    EXPECT_TRUE(w.boxGlows[2]->ActiveSelf());
    EXPECT_TRUE(w.marks[1]->ActiveSelf()) << "a claimed box stays claimed";
    EXPECT_TRUE(w.boxes[2]->Click());
    EXPECT_EQ(prefs.GoldKey(), gold + 1);
    EXPECT_EQ(prefs.SilverKey(), silver + 1);
}

// The skip offer from the furthest unlocked chapter (counted from 0) `available`.
WorldOptions Skipper(int available, int gasoline) {
    // `available` must be at least 1, because the best level is taken from the chapter before it.
    // With 2, MaxLevel is LastLevel(1), just enough to have unlocked chapter 2.
    return Veteran({{"ActiveChapter", available},
                    {"AvailableChapter", available},
                    {"HasGasoline", 1},
                    {"Gasoline", gasoline},
                    {"MaxLevel", LastLevel(available - 1)}});
}

TEST(ChapterScenario, TheSkipOfferStartsAtTheChosenChaptersFirstLevelForOneGasoline) {
    const int available = 2;
    const struct {
        int leftClicks;
        int chapter;
    } cases[] = {{0, 2}, {1, 1}, {2, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE("chapter " + std::to_string(test.chapter));
        Chaptered c(Skipper(available, 3));
        c.Game().StartGame();
        ASSERT_TRUE(c.Open(InteractivePanels::SkipChapter));
        // StartGame only opens the offer here; play begins once one of its two buttons is pressed.
        EXPECT_EQ(c.Game().GameState(), GameState::Menu);
        const ChapterUIController::Widgets& w = c.Map();
        EXPECT_FALSE(w.rightArrowChapter->ActiveSelf()) << "nothing past the furthest chapter";
        for (int i = 0; i < test.leftClicks; ++i) {
            ASSERT_TRUE(w.leftArrowChapter->GetComponent<Engine::Button>()->Click());
        }
        const auto chapter = static_cast<size_t>(test.chapter);
        EXPECT_EQ(w.chapterInSkipPanel->Value(),
                  c.Localized("Skip To Chapter", {{"CHAPTER_VALUE", std::to_string(test.chapter + 1)}}));
        EXPECT_EQ(
            w.coinsInSkipPanel->Value(),
            c.Localized("Skip Amount",
                        {{"VALUE", Abbreviate::AbbreviateNumber(Chapters().coinsForSkip[chapter], false) +
                                       " " + c.Localized("Coins Word")}}));
        // The first chapter is started from the beginning, a later one is skipped to.
        const bool first = test.chapter == 0;
        EXPECT_EQ(w.startFromFirstBtn->ActiveSelf(), first);
        EXPECT_EQ(w.skipBtn->ActiveSelf(), !first);
        EXPECT_EQ(w.leftArrowChapter->ActiveSelf(), !first);
        Engine::GameObject* start = first ? w.startFromFirstBtn : w.skipBtn;
        ASSERT_TRUE(start->GetComponent<Engine::Button>()->Click());

        EXPECT_EQ(c.Game().GameState(), GameState::Play);
        EXPECT_FALSE(c.Open(InteractivePanels::SkipChapter));
        // A skip begins right after the previous chapter's last level: chapter 2 starts at
        // LastLevel(1) + 1, while chapter 0 starts at level 1.
        EXPECT_EQ(c.Waves().GameWaveIndex(), (first ? 0 : LastLevel(test.chapter - 1)) + 1);
        EXPECT_EQ(c.Stored("ActiveChapter"), test.chapter);
        c.ExpectOnlyTower(test.chapter);
        // Starting from the first chapter is free and gives no caps or coins; a skip takes the
        // gasoline from 3 to 2 and hands out the chapter's amounts.
        EXPECT_EQ(c.Stored("Gasoline"), first ? 3 : 2);
        EXPECT_EQ(c.Game().MoneyController()->CapsCount(), first ? 0 : Chapters().capsForSkip[chapter]);
        EXPECT_EQ(c.Game().MoneyController()->CoinsInGameCount(),
                  first ? 0 : Chapters().coinsForSkip[chapter]);
    }
}

TEST(ChapterScenario, ASkipWithoutGasolineStartsNothing) {
    // HasGasoline is 1 although the amount is 0, so the offer still opens, and the refusal has to
    // come when the skip is attempted.
    Chaptered c(Skipper(2, 0));
    c.Game().StartGame();
    // Calls the method directly, so the amount has to be checked there and not only by the button.
    c.Game().StartFromLastChapter();
    EXPECT_EQ(c.Game().GameState(), GameState::Menu);
    EXPECT_TRUE(c.Open(InteractivePanels::SkipChapter));
    EXPECT_EQ(c.Stored("Gasoline"), 0);
    EXPECT_EQ(c.Game().MoneyController()->CapsCount(), 0);
}

TEST(ChapterScenario, TheMapBrowsesTheChaptersWithTheirArrowsLockAndScenery) {
    Chaptered c(Veteran({{"AvailableChapter", 1}, {"MaxLevel", 0}}));
    const ChapterUIController::Widgets& w = c.Map();
    EXPECT_EQ(w.maxLevel->Value(), "1") << "a best level of 0 shows the first level";
    const struct {
        int chapter;
        bool left;
        bool right;
        // With chapter 1 the furthest unlocked, locked chapters can still be looked at. The right
        // arrow disappears only at the last chapter, not at the first locked one.
        bool locked;
    } steps[] = {
        {0, false, true, false}, {1, true, true, false}, {2, true, true, true}, {3, true, false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE("chapter " + std::to_string(step.chapter));
        if (step.chapter > 0) {
            // One click moves one chapter, so the steps build on each other and must stay in
            // ascending order.
            ASSERT_TRUE(w.chapterRightArrow->GetComponent<Engine::Button>()->Click());
        }
        EXPECT_EQ(c.Stored("ActiveChapter"), step.chapter);
        c.ExpectOnlyTower(step.chapter);
        EXPECT_EQ(w.chapterText->Value(),
                  c.Localized("Chapter Number", {{"CHAPTER_VALUE", std::to_string(step.chapter + 1)}}));
        EXPECT_EQ(w.chapterNameText->Value(),
                  c.Localized(Chapters().chapterNamesLoc[static_cast<size_t>(step.chapter)]));
        EXPECT_EQ(w.chapterLeftArrow->ActiveSelf(), step.left);
        EXPECT_EQ(w.chapterRightArrow->ActiveSelf(), step.right);
        EXPECT_EQ(w.lockIcon->ActiveSelf(), step.locked);
        EXPECT_EQ(w.describeBox->ActiveSelf(), step.locked);
        EXPECT_EQ(w.boxesOnLevel->ActiveSelf(), !step.locked);
        EXPECT_EQ(w.startButton->Interactable(), !step.locked);
        if (step.locked) {
            // The text names the chapter to be finished first. Counted from 1 that is the same
            // number as this chapter's index: index 2 asks for chapter 2.
            EXPECT_EQ(w.textDescribeForUnlockChapter->Value(),
                      c.Localized("Unlock Chapter Describe", {{"CHAPTER", std::to_string(step.chapter)}}));
        }
    }
    // A locked chapter cannot be played, and the next start of the game opens the first one.
    EXPECT_FALSE(w.startButton->Click());
    // The same world keeps its profile across the reload. Chapter 3 was left active with only 1
    // unlocked, so opening the scene resets it. The widgets in `w` belong to the earlier load and
    // are not used after this.
    c.world.LoadMain();
    EXPECT_EQ(c.Stored("ActiveChapter"), 0);
}

TEST(ChapterScenario, TheMapIsBrowsedOnlyAtTheMenu) {
    Chaptered c(Veteran({{"AvailableChapter", 1}}));
    c.Game().StartGame();
    // Goes past the map's buttons, so it is the method itself that must ignore the call during a
    // run.
    c.Chapter().ChangeChapterButton(false);
    EXPECT_EQ(c.Stored("ActiveChapter"), 0);
    c.ExpectOnlyTower(0);
}

TEST(ChapterScenario, TheChapterNameFollowsTheLanguage) {
    Chaptered c(Veteran({{"ActiveChapter", 2}, {"AvailableChapter", 2}}));
    // The language changes while the map is already on screen, so the text has to be refreshed
    // without loading the scene again.
    ASSERT_TRUE(c.world.Platform().GetLocalization().SetLanguage("German"));
    EXPECT_EQ(c.Map().chapterNameText->Value(), c.Localized(Chapters().chapterNamesLoc[2]));
    // Rules out the bare term being shown, which the comparison of two lookups above would not
    // notice.
    EXPECT_NE(c.Map().chapterNameText->Value(), Chapters().chapterNamesLoc[2]);
    EXPECT_EQ(c.Chapter().GetCurrentChapterName(), c.Map().chapterNameText->Value());
}

} // namespace
} // namespace Game
