/*
 * Follows the game from the loading scene through menu, battle and back, checking what is saved,
 * resumed, banked and logged on the way. Tests that begin at the loading scene cover the resume
 * offer; the others load the main scene directly and drive the controllers. Scene clock and real
 * time are moved separately, because pop-ups stop the first while the resume delay runs on the
 * second. Expected values come from the stored profile, the widgets, the analytics events and the
 * error log.
 */
#include <gtest/gtest.h>

#include "game/battle/WaveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/profile/PrefsController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

TEST(FlowScenario, FreshInstallReachesTheMenuTwoSecondsAfterLoading) {
    World world;
    world.LoadLoadingScene();
    EXPECT_EQ(world.Scene().Name(), "Loading");
    // The helper returns the seconds it took, here about 2, and 3 is the most it may use.
    EXPECT_NEAR(world.AdvanceUntilScene("Main", 3), 2.0, 0.05);
    EXPECT_EQ(world.Game().GameState(), GameState::Menu);
    // The fallback is 0, so reading 1 proves the game wrote the value itself on a fresh profile.
    EXPECT_EQ(world.Store().GetInt("IsRunCompleted", 0), 1);
    EXPECT_TRUE(world.ErrorLines().empty());
}

TEST(FlowScenario, AFailedAnalyticsCheckIsLoggedAndTheGameGoesOn) {
    World world;
    // Has to be set before the loading scene opens, since the check runs on the way to the menu.
    world.Analytics().SetStatus(Engine::DependencyStatus::UnavailableMissing);
    world.LoadLoadingScene();
    world.AdvanceUntilScene("Main", 3);
    const auto errors = world.ErrorLines();
    // Stops the test unless there is exactly one error, which also makes the access to errors[0]
    // valid.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos);
    world.Game().StartGame();
    EXPECT_EQ(world.AnalyticsEvents().front(), "Attempt_1");
}

// A run broken off in its twelfth level: LastLevelIndex counts the 11 completed ones.
// IsRunCompleted at 0 is what marks it as unfinished.
WorldOptions RunInterruptedAtLevel12() {
    WorldOptions options;
    options.profile = {{"IsRunCompleted", 0},
                       {"IsTutorialInGameActive", 0},
                       {"LastLevelIndex", 11},
                       {"CapsInGame", 340},
                       {"CoinsInGame", 57},
                       {"IsGameRevived", 1},
                       {"GameDifficulty", 4},
                       {"CurrentHealth", std::string("87.5")},
                       {"InGameAttackImprovesCountersString", std::string("[2,0,1,0,0,0,0,0,0,0]")}};
    return options;
}

TEST(FlowScenario, InterruptedRunIsOfferedAndResumedWithItsSavedAmounts) {
    World world(RunInterruptedAtLevel12());
    world.LoadLoadingScene();
    Engine::GameObject* prompt = world.Scene().Find("ResumeGame");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveInHierarchy());
    world.Scene().Find("Resume")->GetComponent<Engine::Button>()->Click();
    // Accepting leads to the main scene after about 1 second, half the wait of a start without an
    // offer.
    EXPECT_NEAR(world.AdvanceUntilScene("Main", 2), 1.0, 0.05);
    GameController& game = world.Game();
    EXPECT_EQ(game.GameState(), GameState::Menu);
    // The steps bracket the resume delay: still at the menu after 0.05 seconds of real time, in
    // play after 0.15.
    world.AdvanceRealtime(0.05);
    EXPECT_EQ(game.GameState(), GameState::Menu);
    world.AdvanceRealtime(0.1);
    EXPECT_EQ(game.GameState(), GameState::Play);
    EXPECT_EQ(game.WaveController()->GameWaveIndex(), 12);
    EXPECT_EQ(game.MoneyController()->CapsCount(), 340);
    EXPECT_EQ(game.MoneyController()->CoinsInGameCount(), 57);
    EXPECT_TRUE(game.IsGameRevived());
    EXPECT_EQ(game.DifficultyManager()->DifficultyLevel(), 4);
    EXPECT_EQ(game.DifficultyManager()->GetDifficultyMulty(), 50);
    // The first wave of the resumed run saves it again, unchanged.
    EXPECT_EQ(world.Store().GetInt("LastLevelIndex", -1), 11);
    EXPECT_EQ(world.Store().GetString("CurrentHealth", ""), "87.5");
    EXPECT_EQ(world.Store().GetString("InGameAttackImprovesCountersString", ""), "[2,0,1,0,0,0,0,0,0,0]");
    // Resuming is not a level start.
    EXPECT_TRUE(world.AnalyticsEvents().empty());
}

TEST(FlowScenario, DecliningTheOfferDropsTheRun) {
    World world(RunInterruptedAtLevel12());
    world.LoadLoadingScene();
    world.Scene().Find("No")->GetComponent<Engine::Button>()->Click();
    // The run is dropped at the click itself, before the main scene loads.
    EXPECT_EQ(world.Store().GetInt("IsRunCompleted", 0), 1);
    // The first step outlasts the change to the main scene and the second the resume delay, so a
    // run that was still pending would be in play by now.
    world.AdvanceRealtime(1.5);
    world.AdvanceRealtime(0.5);
    EXPECT_EQ(world.Game().GameState(), GameState::Menu);
}

TEST(FlowScenario, ARunLeftDuringTheFirstBattleTutorialIsDropped) {
    WorldOptions options = RunInterruptedAtLevel12();
    // Overrides the one entry that allows resuming; the rest of the saved run stays valid, so the
    // tutorial alone decides.
    options.profile["IsTutorialInGameActive"] = 1;
    World world(options);
    world.LoadLoadingScene();
    EXPECT_FALSE(world.Scene().Find("ResumeGame")->ActiveSelf());
    EXPECT_EQ(world.Store().GetInt("IsRunCompleted", 0), 1);
    world.AdvanceUntilScene("Main", 3);
    world.AdvanceRealtime(0.5);
    EXPECT_EQ(world.Game().GameState(), GameState::Menu);
}

TEST(FlowScenario, RestartGoesBackToTheStartOfTheWaveWithItsSavedAmounts) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    // The run starts in wave 1, and two more calls bring it to wave 3, where the restart must
    // return.
    game.SetNewWave(false, false);
    game.SetNewWave(false, false);
    MoneyController& money = *game.MoneyController();
    money.SetCapsInGame(40, MoneyTextAnimation::Simple, true);
    money.SetCoinsInGame(9, MoneyTextAnimation::Simple);
    game.SaveLevelProgress();
    // These changes come after the save, so the restart has to discard them and bring back 40 caps
    // and 9 coins.
    money.SetCapsInGame(25, MoneyTextAnimation::Simple, true);
    money.SetCoinsInGame(3, MoneyTextAnimation::Simple);
    game.RestartGame();
    EXPECT_EQ(game.GameState(), GameState::Play);
    EXPECT_EQ(game.WaveController()->GameWaveIndex(), 3);
    // The fallback of -1 makes an unwritten key fail here instead of passing as zero.
    EXPECT_EQ(money.CapsCount(), world.Store().GetInt("CapsInGame", -1));
    EXPECT_EQ(money.CapsCount(), 40);
    EXPECT_EQ(money.CoinsInGameCount(), 9);
}

// A damaged health value must not cost the player the run: it resumes with 100, writes that back
// over the bad text and logs one error naming the key.
TEST(FlowScenario, UnreadableSavedHealthResumesAtFullHealth) {
    WorldOptions options = RunInterruptedAtLevel12();
    options.profile["CurrentHealth"] = std::string("lots");
    World world(options);
    // Loading the main scene directly leaves out the offer; the unfinished run then resumes by
    // itself after its short delay.
    world.LoadMain();
    world.AdvanceRealtime(0.2);
    ASSERT_EQ(world.Game().GameState(), GameState::Play);
    EXPECT_EQ(world.Store().GetString("CurrentHealth", ""), "100");
    const auto errors = world.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CurrentHealth"), std::string::npos);
}

TEST(FlowScenario, PopUpsStopAndRestartTheClockAtTheGameSpeed) {
    World world;
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    ASSERT_EQ(game.GameState(), GameState::Play);
    GameSpeedController& speed = *game.GameSpeedController();
    // Each call moves on through the speeds 1, 2 and 5 and then back to 1.
    speed.ChangeGameSpeed();
    EXPECT_EQ(game.GameUI()->GetWidgets().gameSpeed->Value(), "x2");
    auto& time = world.Scene().GetTime();
    ASSERT_EQ(time.TimeScale(), 2.0f);
    UIController& ui = *game.UIController();
    ui.ActiveSettingPanel(true);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    // A second pop-up that does not stop the clock leaves it stopped while settings stay open, and
    // closing it leaves settings on screen.
    ui.ActiveFreeLootPopUp(true);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    ui.ActiveFreeLootPopUp(false);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    EXPECT_TRUE(ui.GetWidgets().interactive.canvas->Enabled());
    EXPECT_TRUE(
        ui.GetWidgets().interactiveCanvases[static_cast<size_t>(InteractivePanels::Settings)]->Enabled());
    // Settings were already open, so this opens them twice, yet one close starts the clock again.
    // Openings are therefore not counted.
    ui.ActiveSettingPanel(true);
    ui.ActiveSettingPanel(false);
    EXPECT_EQ(time.TimeScale(), 2.0f);
    EXPECT_FALSE(ui.GetWidgets().interactive.canvas->Enabled());
    // Resuming a clock that already runs must leave the chosen speed alone.
    speed.ResumeGameSpeed();
    EXPECT_EQ(time.TimeScale(), 2.0f);
    speed.ChangeGameSpeed();
    speed.ChangeGameSpeed();
    EXPECT_EQ(time.TimeScale(), 1.0f);
    // Once the battle is lost, neither the pause menu nor the speed button may act: the clock
    // keeps running and the speed stays 1.
    game.Lose();
    ui.PauseMenu(true);
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_FALSE(ui.GetWidgets().interactive.canvas->Enabled());
    speed.ChangeGameSpeed();
    EXPECT_EQ(speed.CurrentGameSpeed(), 1);
}

TEST(FlowScenario, TheNextLevelAfterPlayingAtFiveTimesStartsAtNormalSpeed) {
    World world(WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    GameController& game = world.Game();
    GameSpeedController& speed = *game.GameSpeedController();
    // Speed changes are ignored outside play, so the sequence after StartGame begins from 1 and
    // two calls reach 5.
    speed.ChangeGameSpeed();
    EXPECT_EQ(speed.CurrentGameSpeed(), 1) << "the menu has no speed";
    game.StartGame();
    speed.ChangeGameSpeed();
    speed.ChangeGameSpeed();
    ASSERT_EQ(world.Scene().GetTime().TimeScale(), 5.0f);
    game.EndGame();
    speed.ChangeGameSpeed();
    EXPECT_EQ(speed.CurrentGameSpeed(), 5) << "a finished level has no speed";
    game.Menu();
    // The finished level leaves the speed at 5; starting the next one is what puts it back to 1.
    game.StartGame();
    EXPECT_EQ(game.GameUI()->GetWidgets().gameSpeed->Value(), "x1");
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 1.0f);
}

TEST(FlowScenario, LevelStartsAreCountedPerDifficulty) {
    World world(
        WorldOptions{.profile = {{"GameAttempt", 11}, {"AttemptsString", std::string("[0, 0, 1, 0, 0]")}}});
    world.LoadMain();
    GameController& game = world.Game();
    // Two increases lead from difficulty 1 to 3. They come before StartGame, because that is where
    // the attempt is counted.
    game.DifficultyManager()->IncreaseDifficulty();
    game.DifficultyManager()->IncreaseDifficulty();
    game.StartGame();
    EXPECT_EQ(world.AnalyticsEvents(), (std::vector<std::string>{"Attempt_12", "Difficulty_3_Attempt_2"}));
    EXPECT_EQ(world.Store().GetString("AttemptsString", ""), "[0,0,2,0,0]");
}

TEST(FlowScenario, ReturningToTheMenuBanksTheRunAndClearsIt) {
    World world(WorldOptions{.profile = {{"Coins", 100}}});
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    game.MoneyController()->SetCoinsInGame(40, MoneyTextAnimation::Simple);
    game.MoneyController()->SetCapsInGame(1234, MoneyTextAnimation::Simple, false);
    EXPECT_EQ(game.GameUI()->GetWidgets().currentGameMoney->Value(), "1.23K");
    game.EndGame();
    // EndGame banks the coins, 100 + 40 = 140; caps count only within the run and are not added.
    EXPECT_EQ(world.Store().GetInt("Coins", 0), 140);
    game.Menu();
    EXPECT_EQ(game.GameState(), GameState::Menu);
    EXPECT_EQ(game.MoneyController()->CoinsInGameCount(), 0);
    EXPECT_EQ(game.MoneyController()->CapsCount(), 0);
    EXPECT_EQ(world.Store().GetInt("IsRunCompleted", 0), 1);
    // Still 140 and not 180, so going to the menu clears the run's coins without banking them
    // again.
    EXPECT_EQ(game.UIController()->GetWidgets().coinsMenuText->Value(), "140");
}

} // namespace
} // namespace Game
