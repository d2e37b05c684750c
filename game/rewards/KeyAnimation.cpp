/*
 * Shakes a key's scale in a loop: ActiveKey starts or stops it, and each finished shake starts the
 * next while the key is active and the game is in the menu.
 */
#include "game/rewards/KeyAnimation.h"

#include "game/flow/GameController.h"
#include "game/rewards/BoxAnimation.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

void KeyAnimation::SetKey(Engine::Transform* key) {
    Engine::RequireLinks("KeyAnimation", {{"key", key}});
    _key = key;
}

void KeyAnimation::Start() {
    _gameController = &GameController::Require();
}

void KeyAnimation::ActiveKey(bool active) {
    _keyTween.Reset();
    _active = active;
    _key->SetLocalScale({1, 1, 1});
    _key->Owner().SetActive(active);
    if (active) {
        KeyLoop();
    }
}

void KeyAnimation::KeyLoop() {
    _keyTween = BoxAnimation::Shake(GetScene().GetTweens(), *_key);
    _keyTween->OnComplete([this] {
        if (_active && _gameController->GameState() == GameState::Menu) {
            // The finished tween is let go before KeyLoop assigns its successor, as this callback
            // still runs inside it.
            _keyTween.Release();
            KeyLoop();
        }
    });
}

} // namespace Game
