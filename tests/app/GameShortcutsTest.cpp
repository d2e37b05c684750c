/*
 * Calls the functions behind the desktop keys (StartBattle, CycleSpeed, Escape) on a loaded world
 * and compares their bool answers with the time scale, the enabled canvases and the game state.
 * Each test builds its own World, loads the main scene and advances half a second before its first
 * shortcut. A true answer means the key found something to press; a false one is expected where no
 * button may react, such as the speed key under an open menu.
 */
#include "app/desktop/GameShortcuts.h"

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/flow/GameSpeedController.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace {

using Game::GameState;
using Game::InteractivePanels;
using Game::Testing::World;
using Game::Testing::WorldOptions;

// Both flags are stored as 0 so the world starts at the menu; a World without this profile shows
// the tutorial canvas first.
WorldOptions PastTutorial() {
    return WorldOptions{.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}};
}

// The enum value is the index into interactiveCanvases. Both canvases are checked because a
// panel's own canvas can be enabled while the shared one around it is off.
bool PanelOpen(Game::UIController& ui, InteractivePanels panel) {
    return ui.GetWidgets().interactive.canvas->Enabled() &&
           ui.GetWidgets().interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
}

TEST(GameShortcutsTest, KeysInABattleCycleTheSpeedAndOpenAndCloseThePauseMenu) {
    World world(PastTutorial());
    world.LoadMain();
    world.Advance(0.5);
    ASSERT_TRUE(App::GameShortcuts::StartBattle(world.Scene()));
    Game::GameController& game = world.Game();
    ASSERT_EQ(game.GameState(), GameState::Play);
    EXPECT_FALSE(App::GameShortcuts::StartBattle(world.Scene())) << "only from the menu";

    Engine::Time& time = world.Scene().GetTime();
    // The battle starts at speed 1, so three presses give 2, 5 and 1 again. The fourth leaves 2,
    // which tells a restored speed from a reset one after the pause below.
    const float speeds[] = {2, 5, 1, 2};
    for (float expected : speeds) {
        ASSERT_TRUE(App::GameShortcuts::CycleSpeed(world.Scene()));
        EXPECT_EQ(time.TimeScale(), expected);
    }

    Game::UIController& ui = *game.UIController();
    ASSERT_TRUE(App::GameShortcuts::Escape(world.Scene()));
    EXPECT_TRUE(PanelOpen(ui, InteractivePanels::PauseMenu));
    EXPECT_EQ(time.TimeScale(), 0.0f);
    ASSERT_TRUE(App::GameShortcuts::Escape(world.Scene())) << "the second press is the pause menu's way back";
    EXPECT_FALSE(PanelOpen(ui, InteractivePanels::PauseMenu));
    // Resuming brings back the speed chosen before the pause, not the normal 1.
    EXPECT_EQ(time.TimeScale(), 2.0f);
    EXPECT_EQ(game.GameState(), GameState::Play);
}

TEST(GameShortcutsTest, KeysUnderAPopUpReachOnlyItsOwnButtons) {
    World world(PastTutorial());
    world.LoadMain();
    world.Advance(0.5);
    ASSERT_TRUE(App::GameShortcuts::StartBattle(world.Scene()));
    Game::GameController& game = world.Game();
    Game::UIController& ui = *game.UIController();
    Engine::Time& time = world.Scene().GetTime();

    ui.PauseMenu(true);
    ASSERT_EQ(time.TimeScale(), 0.0f);
    EXPECT_FALSE(App::GameShortcuts::CycleSpeed(world.Scene())) << "the speed button lies under the menu";
    EXPECT_EQ(time.TimeScale(), 0.0f);
    // The question now lies on top of the pause menu, so one Escape closes the question alone and
    // time stays at 0; the next closes the menu.
    ui.AreYSurePopUp(true);
    EXPECT_TRUE(App::GameShortcuts::Escape(world.Scene())) << "the question's way back";
    EXPECT_FALSE(PanelOpen(ui, InteractivePanels::AreYSurePopUp));
    EXPECT_TRUE(PanelOpen(ui, InteractivePanels::PauseMenu));
    EXPECT_EQ(time.TimeScale(), 0.0f);
    EXPECT_TRUE(App::GameShortcuts::Escape(world.Scene()));
    EXPECT_FALSE(PanelOpen(ui, InteractivePanels::PauseMenu));
    // The refused CycleSpeed must leave no trace: resuming gives the untouched speed 1, not 2.
    EXPECT_EQ(time.TimeScale(), 1.0f);

    // The end-of-game panel has no way back, and the pause button under it refuses.
    game.EndGame();
    world.Advance(1);
    EXPECT_FALSE(App::GameShortcuts::Escape(world.Scene()));
    EXPECT_FALSE(App::GameShortcuts::CycleSpeed(world.Scene()));
    EXPECT_FALSE(PanelOpen(ui, InteractivePanels::PauseMenu));
}

// Keys follow the builder's marks, whatever the objects are called.
TEST(GameShortcutsTest, KeysPressTheMarkedButtonsAndNoOtherWhateverTheirNames) {
    World world(PastTutorial());
    world.LoadMain();
    world.Advance(0.5);
    Engine::Scene& scene = world.Scene();
    // An unmarked button, named like a way back, on the menu.
    int strays = 0;
    Engine::GameObject& stray =
        scene.CreateObject("CloseAndResumeBackButton", &scene.Find("MenuCanvas")->GetTransform());
    stray.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    // The action only counts, so a shortcut that chose buttons by name would show up in strays.
    stray.AddComponent<Engine::Button>().SetAction([&strays] { ++strays; });
    EXPECT_FALSE(App::GameShortcuts::Escape(scene));
    EXPECT_EQ(strays, 0);

    // Renamed before the battle starts, so a lookup by the old names would find nothing.
    scene.Find("SpeedButton")->SetName("Fast");
    scene.Find("PauseButton")->SetName("Hold");
    ASSERT_TRUE(App::GameShortcuts::StartBattle(scene));
    ASSERT_TRUE(App::GameShortcuts::CycleSpeed(scene));
    EXPECT_EQ(scene.GetTime().TimeScale(), 2.0f);
    ASSERT_TRUE(App::GameShortcuts::Escape(scene));
    EXPECT_TRUE(PanelOpen(*world.Game().UIController(), InteractivePanels::PauseMenu));
    EXPECT_EQ(strays, 0);
}

// The default World has no stored flags, so the greeting is open when StartBattle is called.
TEST(GameShortcutsTest, StartingABattleForANewPlayerGoesThroughTheGreeting) {
    World world;
    world.LoadMain();
    world.Advance(0.5);
    Game::UIController& ui = *world.Game().UIController();
    ASSERT_TRUE(ui.GetWidgets().tutorial.canvas->Enabled());
    ASSERT_TRUE(App::GameShortcuts::StartBattle(world.Scene()));
    EXPECT_EQ(world.Game().GameState(), GameState::Play);
    EXPECT_FALSE(ui.GetWidgets().tutorial.canvas->Enabled()) << "the greeting must not cover the battle";
    EXPECT_TRUE(ui.GetWidgets().game.canvas->Enabled());
}

// The first Escape closes the settings; the second has nothing left to close and must leave the
// shared canvas off.
TEST(GameShortcutsTest, EscapeInTheMenuClosesTheTopPopUpAndOpensNothing) {
    World world(PastTutorial());
    world.LoadMain();
    world.Advance(0.5);
    Game::UIController& ui = *world.Game().UIController();
    ui.ActiveSettingPanel(true);
    ASSERT_TRUE(PanelOpen(ui, InteractivePanels::Settings));
    EXPECT_TRUE(App::GameShortcuts::Escape(world.Scene()));
    EXPECT_FALSE(PanelOpen(ui, InteractivePanels::Settings));
    EXPECT_FALSE(App::GameShortcuts::Escape(world.Scene())) << "no pause menu outside a battle";
    EXPECT_FALSE(ui.GetWidgets().interactive.canvas->Enabled());
    EXPECT_EQ(world.Game().GameState(), GameState::Menu);
}

} // namespace
