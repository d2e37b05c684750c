#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

class AirDropRewardController;
class AudioController;

// The fall of an air drop's box onto its drop point, with one bounce and a thud at each landing. It sits
// on the box's object beside its collider: tapping the box opens the drop's panel.
class DroppingBoxAnimation : public Engine::Component {
public:
    float dropHeight = 10;
    float dropDuration = 1;
    float bounceHeight = 1;
    float bounceDuration = 0.5f;

    // The parachute shown while the box falls; required.
    void SetParachute(Engine::GameObject* parachute);

    void DropBox(Engine::Transform* startPos);
    bool IsFalling() const { return _dropTween.IsActive(); }

protected:
    void Start() override;
    void OnTap() override;

private:
    Engine::GameObject* _parachute = nullptr;
    AirDropRewardController* _airDropRewardController = nullptr;
    AudioController* _audioController = nullptr;
    Engine::OwnedTween _dropTween;
};

} // namespace Game
