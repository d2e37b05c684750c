#include "app/desktop/GameShortcuts.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/desktop/NameMatch.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace App {

namespace {

// The sort order of the outermost canvas a widget is drawn on, so a pop-up layer wins over the screen
// under it.
int CanvasOrder(const Engine::GameObject& object) {
    int order = 0;
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->Owner().GetComponent<Engine::Canvas>()) {
            order = canvas->SortOrder();
        }
    }
    return order;
}

// The live button, on the topmost canvas, whose object name holds one of the words.
Engine::Button* FindButton(const Engine::Scene& scene, std::initializer_list<std::string_view> words) {
    Engine::Button* best = nullptr;
    int bestOrder = 0;
    for (const auto& object : scene.Objects()) {
        auto* button = object->GetComponent<Engine::Button>();
        if (button == nullptr || !button->IsClickable() || !button->HasAction()) {
            continue;
        }
        const std::string_view name = object->Name();
        const bool match =
            std::any_of(words.begin(), words.end(), [&](std::string_view w) { return NameHas(name, w); });
        if (!match) {
            continue;
        }
        const int order = CanvasOrder(*object);
        if (best == nullptr || order >= bestOrder) {
            best = button;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace

bool GameShortcuts::CycleSpeed(Engine::Scene& scene) {
    Engine::Button* button = FindButton(scene, {"speed"});
    return button != nullptr && button->Click();
}

bool GameShortcuts::Escape(Engine::Scene& scene) {
    // Never a choice with a cost (declining a revive, dropping an unfinished run): only the way back.
    if (Engine::Button* close = FindButton(scene, {"close", "back", "resume"})) {
        return close->Click();
    }
    Engine::Button* pause = FindButton(scene, {"pause"});
    return pause != nullptr && pause->Click();
}

bool GameShortcuts::StartBattle(Engine::Scene& scene) {
    Game::GameController* game = Game::GameController::Instance();
    if (game == nullptr || game->GameState() != Game::GameState::Menu) {
        return false;
    }
    // A new player's greeting starts the first level with its own button, which also puts the greeting
    // away; otherwise the menu's play control may be hidden, so this asks the game controller directly,
    // as that control does.
    if (Engine::Button* greeting = FindButton(scene, {"startbutton"})) {
        greeting->Click();
    } else {
        game->StartGame();
    }
    return game->GameState() != Game::GameState::Menu;
}

} // namespace App
