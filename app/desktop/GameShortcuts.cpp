#include "app/desktop/GameShortcuts.h"

#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace App {

namespace {

// The button marked for the key that a player's click would press now: live, not under a pop-up,
// and, should several be, the one drawn on top.
Engine::Button* FindButton(const Engine::Scene& scene, Engine::ShortcutKey key) {
    Engine::Button* best = nullptr;
    for (const auto& object : scene.Objects()) {
        const auto* shortcut = object->GetComponent<Engine::Shortcut>();
        if (shortcut == nullptr || shortcut->Key() != key) {
            continue;
        }
        auto* button = object->GetComponent<Engine::Button>();
        if (button == nullptr || !button->IsClickable() || !button->HasAction()) {
            continue;
        }
        if (best == nullptr || Engine::DrawnAbove(button->GetTransform(), best->GetTransform())) {
            best = button;
        }
    }
    return best;
}

} // namespace

bool GameShortcuts::CycleSpeed(Engine::Scene& scene) {
    Engine::Button* button = FindButton(scene, Engine::ShortcutKey::CycleSpeed);
    return button != nullptr && button->Click();
}

bool GameShortcuts::Escape(Engine::Scene& scene) {
    // Never a choice with a cost (declining a revive, dropping an unfinished run): only the way back.
    if (Engine::Button* back = FindButton(scene, Engine::ShortcutKey::Back)) {
        return back->Click();
    }
    Engine::Button* pause = FindButton(scene, Engine::ShortcutKey::Pause);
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
    if (Engine::Button* greeting = FindButton(scene, Engine::ShortcutKey::StartFirstLevel)) {
        greeting->Click();
    } else {
        game->StartGame();
    }
    return game->GameState() != Game::GameState::Menu;
}

} // namespace App
