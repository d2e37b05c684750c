/*
 * Checks how pop-ups stack over the battle screen: which buttons take a click, when the clock
 * stands still and what is left when one of two open panels closes. Each test starts a World past
 * the tutorials, opens panels by clicks or through UIController and then compares canvases,
 * buttons, time scale and stored coins. A panel and the layer that holds it have separate
 * canvases, and the tests depend on both being kept in step. State that must survive is recorded
 * before the action and compared after it.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Testing::World;
using Testing::WorldOptions;

// The 100 coins give a starting sum that is not zero, so a run banked twice or not at all shows up
// in the total.
WorldOptions Veteran() {
    return WorldOptions{
        .profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}, {"Coins", 100}}};
}

// Covers a missing object and an object without a button with the same exception, so the result
// can be used without a check.
Engine::Button& ButtonNamed(World& world, std::string_view name) {
    Engine::GameObject* object = world.Scene().Find(name);
    if (object == nullptr || object->GetComponent<Engine::Button>() == nullptr) {
        throw std::runtime_error("no button named " + std::string(name));
    }
    return *object->GetComponent<Engine::Button>();
}

// What a player's click on the named button does: true when it acted.
bool Press(World& world, std::string_view name) {
    // The result is returned rather than asserted, because several tests expect a press to be
    // refused or do not mind if it is.
    return ButtonNamed(world, name).Click();
}

// Both canvases must be on: a panel's own canvas may be enabled while its layer is not, and then
// it does not count as open.
bool PanelOpen(World& world, InteractivePanels panel) {
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    return w.interactive.canvas->Enabled() && w.interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
}

// Loses the run and waits for the revive offer.
void OpenReviveOffer(World& world) {
    // The offer does not have to appear at once, so frames are stepped until it does, 600 at most.
    world.Game().Lose();
    for (int frame = 0; frame < 600 && !PanelOpen(world, InteractivePanels::RevivePopUp); ++frame) {
        world.StepFrames(1);
    }
    // Reports a wait that ran out. It returns from this helper only, so the calling test still
    // goes on.
    ASSERT_TRUE(PanelOpen(world, InteractivePanels::RevivePopUp));
}

// Ends the run and waits for the panel to offer the way back to the menu.
void OpenEndPanel(World& world) {
    world.Game().EndGame();
    // Waits for the button and not just for the panel, which first counts up the coins and only
    // then offers the way back.
    for (int frame = 0; frame < 600 && !ButtonNamed(world, "TapToContinue").IsClickable(); ++frame) {
        world.StepFrames(1);
    }
    ASSERT_TRUE(ButtonNamed(world, "TapToContinue").IsClickable());
}

// Each row opens one pop-up by its own route, and then the same three battle buttons are tried
// under it.
TEST(PopUpTouchScenario, TheBattleScreenUnderEachPopUpTakesNoClickWhileThePopUpsOwnButtonsDo) {
    const struct {
        const char* what;
        std::function<void(World&)> open;
        InteractivePanels panel;
        const char* ownButton;
    } cases[] = {
        {"pause menu", [](World& w) { ASSERT_TRUE(Press(w, "PauseButton")); }, InteractivePanels::PauseMenu,
         "Resume"},
        {"settings", [](World& w) { ASSERT_TRUE(Press(w, "SettingsButton")); }, InteractivePanels::Settings,
         "Close"},
        {"leave question",
         [](World& w) {
             // This question is reached through the pause menu, so two pop-ups are involved in
             // this row, not one.
             ASSERT_TRUE(Press(w, "PauseButton"));
             ASSERT_TRUE(Press(w, "Leave"));
         },
         InteractivePanels::AreYSurePopUp, "No"},
        {"revive offer", OpenReviveOffer, InteractivePanels::RevivePopUp, "HalfRevive"},
        {"end panel", OpenEndPanel, InteractivePanels::EndGame, "TapToContinue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new World for each row keeps a pop-up or a stopped clock from reaching the next one.
        World world(Veteran());
        world.LoadMain();
        world.Game().StartGame();
        world.Advance(0.5);
        c.open(world);
        ASSERT_TRUE(PanelOpen(world, c.panel));
        // The scale and the two panels differ from row to row, so they are recorded here instead
        // of being expected at fixed values.
        const float scale = world.Scene().GetTime().TimeScale();
        const bool paused = PanelOpen(world, InteractivePanels::PauseMenu);
        const bool inSettings = PanelOpen(world, InteractivePanels::Settings);
        for (const char* below : {"PauseButton", "SettingsButton", "SpeedButton"}) {
            // The button's answer and the click itself are both tried, since the two must agree.
            EXPECT_FALSE(ButtonNamed(world, below).IsClickable()) << below;
            EXPECT_FALSE(Press(world, below)) << below;
        }
        EXPECT_EQ(world.Scene().GetTime().TimeScale(), scale) << "the speed button must not touch the clock";
        EXPECT_TRUE(PanelOpen(world, c.panel));
        // A press that got through could open or close either of these panels, even if the pop-up
        // under test stayed open.
        EXPECT_EQ(PanelOpen(world, InteractivePanels::PauseMenu), paused);
        EXPECT_EQ(PanelOpen(world, InteractivePanels::Settings), inSettings);
        EXPECT_TRUE(ButtonNamed(world, c.ownButton).IsClickable()) << c.ownButton;
    }
}

TEST(PopUpTouchScenario, PauseLeaveYesOverTheEndPanelNeverBanksTheRunAgain) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    game.MoneyController()->SetCoinsInGame(7, MoneyTextAnimation::Simple);
    OpenEndPanel(world);
    // 100 coins plus the run's 7; this sum must hold until the end of the test.
    ASSERT_EQ(world.Store().GetInt("Coins", 0), 107);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The results are ignored on purpose. Whether a press is refused or acts does not matter
        // here, as long as the three rounds leave the coins alone.
        Press(world, "PauseButton");
        Press(world, "Leave");
        Press(world, "Yes");
        world.Advance(0.5);
    }
    EXPECT_EQ(world.Store().GetInt("Coins", 0), 107);
    EXPECT_FALSE(PanelOpen(world, InteractivePanels::PauseMenu));
    // The end panel must still work after the attempts, and leaving through it must not bank the
    // run either.
    ASSERT_TRUE(Press(world, "TapToContinue"));
    EXPECT_EQ(game.GameState(), GameState::Menu);
    EXPECT_EQ(world.Store().GetInt("Coins", 0), 107);
}

// Settings can still be opened over another pop-up by the game itself; closing them must leave the
// pop-up under them as it was.
TEST(PopUpTouchScenario, SettingsClosedOverTheReviveOfferLeaveTheOfferAndItsCountdown) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    world.Advance(0.5);
    OpenReviveOffer(world);
    UIController& ui = *game.UIController();
    const Engine::Image& timer = *ui.GetWidgets().reviveTimer;
    world.Advance(1);
    // Taken after a second of countdown, so it is already below full and serves as the mark for
    // the check after the settings close.
    const float fill = timer.Fill();
    ASSERT_LT(fill, 1.0f);
    ui.ActiveSettingPanel(true);
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 0.0f);
    ui.ActiveSettingPanel(false);
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::RevivePopUp));
    EXPECT_TRUE(ButtonNamed(world, "HalfRevive").IsClickable());
    world.Advance(1);
    // Comparing with the earlier value catches a countdown that stopped when the settings opened
    // or started again from full when they closed.
    EXPECT_LT(timer.Fill(), fill) << "the countdown goes on where it can be seen";
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::RevivePopUp));
    // Left to run out, it ends the run on the end panel.
    world.Advance(6);
    EXPECT_EQ(game.GameState(), GameState::Complete);
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::EndGame));
}

// The panel has no countdown to bring the player on, so its button has to be usable again once the
// settings are shut.
TEST(PopUpTouchScenario, SettingsClosedOverTheEndPanelLeaveTapToContinue) {
    World world(Veteran());
    world.LoadMain();
    GameController& game = world.Game();
    game.StartGame();
    OpenEndPanel(world);
    game.UIController()->ActiveSettingPanel(true);
    game.UIController()->ActiveSettingPanel(false);
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::EndGame));
    ASSERT_TRUE(Press(world, "TapToContinue"));
    EXPECT_EQ(game.GameState(), GameState::Menu);
}

TEST(PopUpTouchScenario, TheClockStaysStoppedWhileAnyPopUpThatStopsItIsOpen) {
    World world(Veteran());
    world.LoadMain();
    world.Game().StartGame();
    Engine::Time& time = world.Scene().GetTime();
    // Doubles the speed first, so that resuming must bring back 2 and a plain reset to 1 would
    // fail.
    ASSERT_TRUE(Press(world, "SpeedButton"));
    ASSERT_EQ(time.TimeScale(), 2.0f);
    ASSERT_TRUE(Press(world, "PauseButton"));
    ASSERT_TRUE(Press(world, "Leave"));
    EXPECT_EQ(time.TimeScale(), 0.0f);
    // Closes the upper of two pop-ups that stop the clock; the one below must keep it at 0.
    ASSERT_TRUE(Press(world, "No"));
    EXPECT_TRUE(PanelOpen(world, InteractivePanels::PauseMenu));
    EXPECT_EQ(time.TimeScale(), 0.0f) << "the pause menu is still open";
    // A pop-up that does not stop the clock opens and shuts under the pause menu's rule.
    world.Game().UIController()->ActiveAirDrop(true);
    // Neither opening nor closing this pop-up may start the clock while the pause menu holds it.
    EXPECT_EQ(time.TimeScale(), 0.0f);
    world.Game().UIController()->ActiveAirDrop(false);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    ASSERT_TRUE(Press(world, "Resume"));
    EXPECT_EQ(time.TimeScale(), 2.0f);
    EXPECT_TRUE(ButtonNamed(world, "PauseButton").IsClickable()) << "shut, the pop-ups cover nothing";
    // With the last pop-up gone, the layer's own canvas must go off too.
    EXPECT_FALSE(world.Game().UIController()->GetWidgets().interactive.canvas->Enabled());
}

// Every layer of pop-ups follows the same rule: closing one of two open leaves the layer and the other.
TEST(PopUpTouchScenario, ALayerOfPopUpsStaysOnWhileAnyOfItsOwnIsOpen) {
    World world(Veteran());
    world.LoadMain();
    UIController& ui = *world.Game().UIController();
    const UIController::Widgets& w = ui.GetWidgets();
    const struct {
        const char* what;
        std::function<void(bool)> first;
        std::function<void(bool)> second;
        // A reference to the widgets' own layer, so the checks read its state after the calls and
        // not a copy from before.
        const PanelLayer& layer;
        Engine::Canvas* firstCanvas;
    } cases[] = {
        {"pop-ups", [&](bool on) { ui.ActiveQuestsPanel(on); }, [&](bool on) { ui.ActiveAirDrop(on); },
         w.interactive, w.interactiveCanvases[static_cast<size_t>(InteractivePanels::Quests)]},
        {"reward panels", [&](bool on) { ui.ActiveSimpleRewardCanvas(on); },
         [&](bool on) { ui.ActiveChapterReward(on); }, w.reward,
         w.rewardCanvases[static_cast<size_t>(RewardPanels::SimpleReward)]},
        {"tutorial windows", [&](bool on) { ui.SetActiveTutorialPanel(TutorialType::Cards, on); },
         [&](bool on) { ui.SetActiveTutorialPanel(TutorialType::Shop, on); }, w.tutorial,
         w.tutorialCanvases[static_cast<size_t>(TutorialType::Cards)]},
    };
    // The rows share one World, so each closes both of its panels before the next begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.first(true);
        c.second(true);
        // The panel opened last closes first; the layer must stay on for the other one.
        c.second(false);
        EXPECT_TRUE(c.layer.canvas->Enabled());
        EXPECT_TRUE(c.layer.group->Interactable());
        EXPECT_TRUE(c.firstCanvas->Enabled());
        c.first(false);
        // Only the closing of the last open panel switches the layer off, both its canvas and its
        // group.
        EXPECT_FALSE(c.layer.canvas->Enabled());
        EXPECT_FALSE(c.layer.group->Interactable());
    }
}

} // namespace
} // namespace Game
