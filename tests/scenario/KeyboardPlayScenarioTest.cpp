#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "game/ui/UIController.h"
#include "platform/Focus.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "testing/World.h"

namespace Game {
namespace {

using Engine::FocusDirection;
using Engine::FocusNavigator;
using Testing::World;

std::string FocusedName(World& world, FocusNavigator& nav) {
    const Engine::Component* c = nav.Refresh(world.Scene());
    return c != nullptr ? c->Owner().Name() : "";
}

Engine::Vector2 CentreOf(const Engine::Component& c) {
    return Engine::ScreenRect(*c.Owner().GetComponent<Engine::RectTransform>()).Center();
}

// Arrow presses as a player picks them looking at the screen: toward the target along the longer way
// first, the other way when that one leads nowhere. True once the focus is on it.
bool ArrowTo(World& world, FocusNavigator& nav, const Engine::Component& target) {
    for (int step = 0; step < 30; ++step) {
        const Engine::Component* now = nav.Refresh(world.Scene());
        if (now == &target) {
            return true;
        }
        if (now == nullptr) {
            return false;
        }
        const Engine::Vector2 d = CentreOf(target) - CentreOf(*now);
        const FocusDirection horizontal = d.x > 0 ? FocusDirection::Right : FocusDirection::Left;
        const FocusDirection vertical = d.y > 0 ? FocusDirection::Up : FocusDirection::Down;
        const bool wide = std::fabs(d.x) > std::fabs(d.y);
        if (!nav.Move(world.Scene(), wide ? horizontal : vertical) &&
            !nav.Move(world.Scene(), wide ? vertical : horizontal)) {
            return false;
        }
    }
    return false;
}

// The way back among the controls the keys can reach now.
const Engine::Component* WayBack(World& world) {
    for (const Engine::Component* c : FocusNavigator::Candidates(world.Scene())) {
        const auto* s = c->Owner().GetComponent<Engine::Shortcut>();
        if (s != nullptr && s->Key() == Engine::ShortcutKey::Back) {
            return c;
        }
    }
    return nullptr;
}

bool SettingsOpen(World& world) {
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    return w.interactive.canvas->Enabled() &&
           w.interactiveCanvases[static_cast<size_t>(InteractivePanels::Settings)]->Enabled();
}

bool InSettings(World& world, const Engine::Component& control) {
    const Engine::Transform& settings =
        world.Game()
            .UIController()
            ->GetWidgets()
            .interactiveCanvases[static_cast<size_t>(InteractivePanels::Settings)]
            ->GetTransform();
    for (const Engine::Transform* t = &control.GetTransform(); t != nullptr; t = t->Parent()) {
        if (t == &settings) {
            return true;
        }
    }
    return false;
}

// Steps frames until a control of that name is one the keys can reach.
const Engine::Component* WaitForControl(World& world, const std::string& name) {
    for (int frame = 0; frame < 900; ++frame) {
        for (const Engine::Component* c : FocusNavigator::Candidates(world.Scene())) {
            if (c->Owner().Name() == name) {
                return c;
            }
        }
        world.StepFrames(1);
    }
    return nullptr;
}

// Arrows to the control of that name, once the keys can reach it, and presses it.
void ArrowAndPress(World& world, FocusNavigator& nav, const std::string& name) {
    const Engine::Component* target = WaitForControl(world, name);
    ASSERT_NE(target, nullptr) << name << " never came within the keys' reach";
    ASSERT_TRUE(ArrowTo(world, nav, *target))
        << "stuck on " << FocusedName(world, nav) << " short of " << name;
    ASSERT_TRUE(nav.Press(world.Scene())) << name;
}

// A new player's first run and the next one's settings, with the keys alone: the greeting's start, the
// revive offer declined, the end panel's way back to the menu, the menu's walk-through, the menu's play, and the settings pop-up
// opened and closed in the second battle (the first battle hides the settings while the tutorial runs).
TEST(KeyboardPlayScenario, ANewPlayersFirstRunsAndTheSettingsPlayWithKeysAlone) {
    World world;
    world.LoadMain();
    world.Advance(0.5);
    FocusNavigator nav;

    // The first key shows the ring, on the greeting's own control.
    EXPECT_FALSE(nav.Press(world.Scene()));
    ASSERT_EQ(FocusedName(world, nav), "StartButton");
    ASSERT_EQ(world.Game().GameState(), GameState::Menu);
    ASSERT_TRUE(nav.Press(world.Scene()));
    ASSERT_EQ(world.Game().GameState(), GameState::Play);
    world.Advance(1);

    world.Game().Lose();
    ASSERT_NO_FATAL_FAILURE(ArrowAndPress(world, nav, "NoThanks"));
    ASSERT_NO_FATAL_FAILURE(ArrowAndPress(world, nav, "TapToContinue"));
    ASSERT_EQ(world.Game().GameState(), GameState::Menu);
    // The menu's walk-through, Upgrades to Good luck, is read and left with Next alone.
    for (int step = 0; step < 7; ++step) {
        ASSERT_NO_FATAL_FAILURE(ArrowAndPress(world, nav, "NextButton")) << "menu step " << step;
    }
    ASSERT_FALSE(world.Game().PrefsController()->IsTutorialInMenuActive());
    ASSERT_NO_FATAL_FAILURE(ArrowAndPress(world, nav, "PlayButton"));
    ASSERT_EQ(world.Game().GameState(), GameState::Play);

    ASSERT_NO_FATAL_FAILURE(ArrowAndPress(world, nav, "SettingsButton"));
    ASSERT_TRUE(SettingsOpen(world));
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 0.0f);
    const Engine::Component* inside = nav.Refresh(world.Scene());
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(InSettings(world, *inside)) << "the focus went into the pop-up: " << inside->Owner().Name();
    const Engine::Component* close = WayBack(world);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(InSettings(world, *close));
    ASSERT_TRUE(ArrowTo(world, nav, *close)) << "from " << FocusedName(world, nav);
    ASSERT_TRUE(nav.Press(world.Scene()));
    EXPECT_FALSE(SettingsOpen(world));
    EXPECT_EQ(world.Scene().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(FocusedName(world, nav), "SettingsButton") << "back where it was";
    EXPECT_EQ(world.Game().GameState(), GameState::Play);
}

} // namespace
} // namespace Game
