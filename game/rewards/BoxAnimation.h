#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
class Tweens;
} // namespace Engine

namespace Game {

class GameController;

// A reward box of the menu that can be claimed: it pulses every few seconds and its glow turns. Both loops
// stop for good once the game has left the menu; the next ActiveBox(true) starts them again. Used by the
// daily quests' box and the chapter map's level rewards.
class BoxAnimation : public Engine::Component {
public:
    struct Parts {
        Engine::Button* button = nullptr;
        Engine::Transform* go = nullptr;          // the box, shaken
        Engine::GameObject* background = nullptr; // the glow behind it, turned
    };
    // Scene wiring; every part is required.
    void SetParts(Parts parts);

    void ActiveBox(bool active);
    bool Active() const { return _active; }
    bool Pulsing() const { return _scaleTween.IsActive(); }
    bool Turning() const { return _bgTween.IsActive(); }

    // The pulse of a box or a key: a fading scale shake of one second on game time.
    static Engine::TweenHandle Shake(Engine::Tweens& tweens, Engine::Transform& target);

protected:
    void Start() override;

private:
    void ScaleLoop();
    void RotateLoop();
    bool KeepsGoing() const;

    Parts _parts;
    Engine::OwnedTween _scaleTween;
    Engine::OwnedTween _bgTween;
    Engine::Vector3 _rotate{0, 0, 259};
    bool _active = false;
    GameController* _gameController = nullptr;
};

} // namespace Game
