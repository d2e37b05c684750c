#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace Game {

class AudioController;

// The answer to a purchase the player cannot pay: the bullet (or gasoline) counter jerks, its number
// flashes twice in the warning colour and the not-enough sound plays. Called by the store, the card
// slots and the chapter-skip offer; a call while one is still playing is ignored.
class NotEnoughBulletsUIAnimation : public Engine::Component {
public:
    // Scene wiring: the two counters the player sees when the shortage happens.
    void SetCounters(Engine::Text* bulletText, Engine::Text* gasolineText);

    void NotEnoughAnimation(bool isBullets);

    bool CanShake() const { return _canShake; }
    // How many animations have played.
    int32_t Count() const { return _count; }

protected:
    void Start() override;

private:
    Engine::Transform* _bullets = nullptr;
    Engine::Transform* _gasoline = nullptr;
    Engine::Text* _bulletText = nullptr;
    Engine::Text* _gasolineText = nullptr;
    Engine::Color _col{1, 0.25f, 0.2f, 1};
    Engine::Vector3 _forShake{0, 0, 25};
    AudioController* _audioController = nullptr;
    bool _canShake = true;
    int32_t _count = 0;
    Engine::OwnedTween _punch;
    Engine::OwnedTween _flash;
};

} // namespace Game
