/*
 * Drives FocusInput with made-up SDL events and checks which control has the ring, which buttons
 * were pressed and whether the event was taken. Time is passed in as plain seconds, so the stick's
 * repeat is tested without waiting. HandleEvent takes the input and Update does the work of a
 * frame, such as repeating a held stick. The row tests use five bare buttons, and the last test
 * plays the same input into the real game.
 */
#include "app/desktop/FocusInput.h"

#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace {

using App::FocusInput;

// The repeat flag is what SDL sets on the further key-down events of a held key, and the tests
// need both kinds.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Travel runs from -1 to 1 and is scaled to SDL's 16-bit axis range: 0.4 becomes 13106. Larger
// values would not fit.
SDL_Event Stick(SDL_GameControllerAxis axis, float travel) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(travel * 32767);
    return e;
}

SDL_Event MouseMoved() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 10;
    return e;
}

// An empty name stands for a hidden ring, so the tests can compare names without checking for
// null.
std::string RingName(const FocusInput& input) {
    return input.Ring() != nullptr ? input.Ring()->Owner().Name() : "";
}

// Five buttons in a row on one canvas, B0 on the left.
class FocusInputRowTest : public ::testing::Test {
protected:
    FocusInputRowTest() {
        log.SetEcho(false);
        Engine::GameObject& root = scene.CreateObject("Root");
        root.AddComponent<Engine::RectTransform>().Stretch();
        root.AddComponent<Engine::Canvas>();
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& b = scene.CreateObject("B" + std::to_string(i), &root.GetTransform());
            // The centres lie 200 apart, from -400 for B0 to 400 for B4, and a width of 150 leaves
            // gaps of 50.
            b.AddComponent<Engine::RectTransform>().Place({0.5f, 0.5f}, {-400.0f + 200 * i, 0}, {150, 100});
            // Each press adds the button's index, so the list shows which buttons fired and in
            // what order.
            b.AddComponent<Engine::Button>().SetAction([this, i] { presses.push_back(i); });
        }
    }
    bool Feed(const SDL_Event& e, double seconds = 0) { return input.HandleEvent(e, scene, seconds); }

    // The order of these members matters: the platform is given the log's address and the scene is
    // given the platform, so each must be built before its user and destroyed after it.
    Engine::Log log;
    Engine::Platform platform{Engine::Platform::Services{&log}};
    Engine::Scene scene{"row", platform, 1};
    FocusInput input;
    std::vector<int> presses;
};

TEST_F(FocusInputRowTest, ArrowsMoveEnterPressesAndTheMouseHidesTheRing) {
    EXPECT_EQ(input.Ring(), nullptr) << "no ring until a key asks";
    EXPECT_TRUE(Feed(Key(SDLK_RIGHT)));
    EXPECT_EQ(RingName(input), "B0") << "the first key only shows the ring";
    EXPECT_TRUE(Feed(Key(SDLK_RIGHT)));
    EXPECT_TRUE(Feed(Key(SDLK_RIGHT, true))) << "a held arrow repeats";
    // The first arrow only showed the ring, the second moved it to B1 and the held one to B2.
    EXPECT_EQ(RingName(input), "B2");
    EXPECT_TRUE(Feed(Key(SDLK_RETURN)));
    EXPECT_FALSE(Feed(Key(SDLK_RETURN, true))) << "a held Enter presses once";
    EXPECT_TRUE(Feed(Key(SDLK_SPACE))) << "Space presses while the ring is shown";
    // One entry from Enter and one from Space; the repeated Enter added none.
    EXPECT_EQ(presses, (std::vector<int>{2, 2}));

    EXPECT_FALSE(Feed(MouseMoved())) << "the pointer keeps its event";
    EXPECT_EQ(input.Ring(), nullptr);
    EXPECT_FALSE(Feed(Key(SDLK_SPACE))) << "with the ring hidden Space is the speed key's again";
    EXPECT_TRUE(Feed(Key(SDLK_LEFT)));
    EXPECT_EQ(RingName(input), "B2") << "shown again where it was";
    EXPECT_FALSE(Feed(Key(SDLK_a)));
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(FocusInputRowTest, TheStickMovesPastItsDeadZoneAndRepeatsWhileHeld) {
    Feed(Key(SDLK_LEFT)); // shows the ring on B0
    ASSERT_EQ(RingName(input), "B0");
    const struct {
        double at;
        SDL_GameControllerAxis axis; // SDL_CONTROLLER_AXIS_INVALID: no event, only the frame's update
        float travel;
        const char* ring;
    } steps[] = {
        {0.0, SDL_CONTROLLER_AXIS_LEFTX, 0.4f, "B0"}, // inside the dead zone
        {0.1, SDL_CONTROLLER_AXIS_LEFTX, 0.9f, "B1"}, // out of it: one move at once
        {0.2, SDL_CONTROLLER_AXIS_LEFTX, 1.0f, "B1"}, // further the same way: no new move
        {0.45, SDL_CONTROLLER_AXIS_INVALID, 0, "B1"}, // held, not yet the repeat delay
        {0.51, SDL_CONTROLLER_AXIS_INVALID, 0, "B2"}, // the first repeat
        {0.6, SDL_CONTROLLER_AXIS_INVALID, 0, "B2"},
        {0.67, SDL_CONTROLLER_AXIS_INVALID, 0, "B3"}, // then every interval
        {0.7, SDL_CONTROLLER_AXIS_LEFTY, 0.3f, "B3"}, // the weaker axis does not turn it
        {0.8, SDL_CONTROLLER_AXIS_LEFTX, 0.1f, "B3"}, // let go
        {5.0, SDL_CONTROLLER_AXIS_INVALID, 0, "B3"},
        {5.1, SDL_CONTROLLER_AXIS_LEFTX, -0.8f, "B2"}, // the other way
        {5.2, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, "B2"}, // the right stick is not the focus's
    };
    // Each row acts as one frame: the event if there is one, then the update at the same time. The
    // rows place the first repeat between 0.35 and 0.41 s after the first move, and the next step
    // between 0.6 and 0.67 s on the clock.
    for (const auto& s : steps) {
        if (s.axis != SDL_CONTROLLER_AXIS_INVALID) {
            // Left stick events count as taken even inside the dead zone; only the right stick's
            // is passed on.
            EXPECT_EQ(Feed(Stick(s.axis, s.travel), s.at), s.axis != SDL_CONTROLLER_AXIS_RIGHTX) << s.at;
        }
        input.Update(scene, s.at);
        EXPECT_EQ(RingName(input), s.ring) << "at " << s.at << " s";
    }
    EXPECT_TRUE(presses.empty());
    Feed(Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Feed(Pad(SDL_CONTROLLER_BUTTON_A));
    // The table left the ring on B2, so one step to the right and a press must give 3.
    EXPECT_EQ(presses, std::vector<int>{3});
}

// A panel shows only while the shared canvas around it is enabled too, so both are checked. The
// enum's value is the index into the panel canvases.
bool PanelOpen(Game::Testing::World& world, Game::InteractivePanels panel) {
    const auto& w = world.Game().UIController()->GetWidgets();
    return w.interactive.canvas->Enabled() && w.interactiveCanvases[static_cast<size_t>(panel)]->Enabled();
}

TEST(FocusInputGameTest, EnterPlaysFromTheMenuAndThePadsButtonsPauseGoBackAndCycleTheSpeed) {
    // Both tutorials are switched off, so the second Enter leads straight from the menu into play.
    Game::Testing::World world(Game::Testing::WorldOptions{
        .profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}}});
    world.LoadMain();
    world.Advance(0.5);
    Engine::Scene& scene = world.Scene();
    FocusInput input;
    // As in the row, the first key only brings up the ring, so the game is still in the menu until
    // Enter comes again.
    input.HandleEvent(Key(SDLK_RETURN), scene, 0);
    EXPECT_EQ(RingName(input), "PlayButton") << "the menu's first control";
    EXPECT_EQ(world.Game().GameState(), Game::GameState::Menu);
    input.HandleEvent(Key(SDLK_RETURN), scene, 0);
    ASSERT_EQ(world.Game().GameState(), Game::GameState::Play);
    world.Advance(0.5);

    EXPECT_TRUE(input.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_Y), scene, 1));
    EXPECT_EQ(scene.GetTime().TimeScale(), 2.0f);
    EXPECT_TRUE(input.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_START), scene, 1));
    EXPECT_TRUE(PanelOpen(world, Game::InteractivePanels::PauseMenu));
    // The press has just opened the panel; after this update the ring must be on one of its
    // controls.
    input.Update(scene, 1);
    EXPECT_EQ(RingName(input), "Resume") << "the pause menu opens on its way back, never on Leave";
    EXPECT_TRUE(input.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_B), scene, 1));
    EXPECT_FALSE(PanelOpen(world, Game::InteractivePanels::PauseMenu));
    // The speed picked before the pause must still hold after it, not fall back to normal.
    EXPECT_EQ(scene.GetTime().TimeScale(), 2.0f);
    EXPECT_EQ(world.Game().GameState(), Game::GameState::Play);
}

} // namespace
