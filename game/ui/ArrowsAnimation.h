#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
}

namespace Game {

// An arrow of a tutorial window that pulses in size to draw the eye: ten swells and back, ending at
// its own size. It starts again from its own size whenever its object is enabled, so a window shown
// again pulses afresh.
class ArrowsAnimation : public Engine::Component {
public:
    // One swell or shrink, and how many of them a pulse has.
    static constexpr float kDuration = 1;
    static constexpr int kRepetitions = 20;

    // Scene wiring: the arrow that pulses (its own object unless told; required when told) and the size at a
    // swell's top.
    void SetArrow(Engine::GameObject* arrow);
    void SetEndScale(Engine::Vector3 endScale) { _endSczle = endScale; }

    void StartAnimation();
    void StopAnimation();
    bool IsPulsing() const { return _animation.IsActive(); }

protected:
    void Created() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::GameObject* _arrow = nullptr;
    Engine::Vector3 _endSczle{1.2f, 1.2f, 1.2f};
    Engine::OwnedTween _animation;
};

} // namespace Game
