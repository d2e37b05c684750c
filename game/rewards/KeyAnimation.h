#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Transform;
}

namespace Game {

class GameController;

// A key on the store's shelf that pulses while the player holds one: a scale shake repeated on game
// time while the game is in the menu. The store's view switches it (StoreUI::SetBoxInStore).
class KeyAnimation : public Engine::Component {
public:
    // Scene wiring: the key's transform, shaken and shown or hidden.
    void SetKey(Engine::Transform* key);

    void ActiveKey(bool active);
    bool Active() const { return _active; }
    bool Pulsing() const { return _keyTween.IsActive(); }

protected:
    void Start() override;

private:
    void KeyLoop();

    Engine::Transform* _key = nullptr;
    Engine::OwnedTween _keyTween;
    bool _active = false;
    GameController* _gameController = nullptr;
};

} // namespace Game
