#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/rewards/RewardController.h"
#include "game/ui/UIController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "testing/World.h"

// What the menu's scenarios ask of the real game: objects by the names the screens give them, what they
// show, a player's press, and the profile.
namespace Game::Testing::Menu {

inline constexpr const char* kNow = "2026-01-15 12:00:00";

// A player past both tutorials, with the given profile values on top.
inline WorldOptions Player(std::map<std::string, std::variant<int, std::string>> profile) {
    profile.emplace("IsTutorialInGameActive", 0);
    profile.emplace("IsTutorialInMenuActive", 0);
    return WorldOptions{.now = kNow, .profile = std::move(profile)};
}

inline Engine::GameObject& Named(World& world, std::string_view name) {
    Engine::GameObject* object = world.Scene().Find(name);
    if (object == nullptr) {
        throw std::runtime_error("no object named " + std::string(name));
    }
    return *object;
}

inline std::string TextOf(World& world, std::string_view name) {
    return Named(world, name).GetComponent<Engine::Text>()->Value();
}

inline bool Shown(World& world, std::string_view name) {
    return Named(world, name).ActiveInHierarchy();
}

// A player's click: false when the button did not act (hidden, covered or switched off).
inline bool Press(World& world, std::string_view name) {
    return Named(world, name).GetComponent<Engine::Button>()->Click();
}

inline int Stored(World& world, const std::string& key) {
    return world.Store().GetInt(key, 0);
}

// Closes the reward panel that a paying press opens over the menu, as a player does before the next press.
inline void ClaimReward(World& world) {
    const UIController::Widgets& w = world.Game().UIController()->GetWidgets();
    ASSERT_TRUE(w.rewardCanvases[static_cast<size_t>(RewardPanels::SimpleReward)]->Enabled());
    world.Game().RewardController()->CloseSimpleReward();
}

} // namespace Game::Testing::Menu
