#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

// The plane of an air drop: crosses the field from its start point to its end point, then hides.
class Plane : public Engine::Component {
public:
    // The plane's model and the two points it flies between; each required.
    void SetParts(Engine::GameObject* plane, Engine::Transform* startPos, Engine::Transform* endPos);
    void SetDuration(float seconds) { _duration = seconds; }
    float Duration() const { return _duration; }

    // Puts the plane at its start and flies it across on game time.
    void Move();
    // Lands a flight at once: the plane is hidden (the run ended under it).
    void Hide();
    bool IsFlying() const { return _moveTween.IsActive(); }

private:
    Engine::GameObject* _plane = nullptr;
    Engine::Transform* _startPos = nullptr;
    Engine::Transform* _endPos = nullptr;
    float _duration = 6;
    Engine::OwnedTween _moveTween;
};

} // namespace Game
