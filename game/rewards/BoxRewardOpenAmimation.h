#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

// The lid of the box on the box panel swinging open; the reward panel starts it each time a box opens.
class BoxRewardOpenAmimation : public Engine::Component {
public:
    // Required: the lid's transform.
    void SetLid(Engine::Transform* lid);
    Engine::Transform* Lid() const { return lid; }

    // Closes the lid at once and swings it open again.
    void OpenBox();

    float lidOpenDuration = 0.5f; // seconds
    float lidOpenAngle = 90;      // degrees
    float lidShutAngle = 0;       // degrees: where every opening starts

private:
    Engine::Transform* lid = nullptr;
    Engine::OwnedTween _lidTween;
};

} // namespace Game
