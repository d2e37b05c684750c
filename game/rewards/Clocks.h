#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class Image;
class MeshOutline;
} // namespace Engine

namespace Game {

// The countdown ring over an air drop's box: empties on real time until the box is due to vanish.
class Clocks : public Engine::Component {
public:
    // The box's outline, the clock icon and the ring; each required.
    void SetParts(Engine::MeshOutline* outline, Engine::GameObject* iconClock, Engine::Image* fillAmount);
    void SetDuration(float seconds) { _duration = seconds; }

    void PlayClock();
    // Back at rest: icon hidden, outline off, ring full.
    void ResetClock();
    // Ends the countdown, completing it so the clock comes back to rest.
    void KillClock();
    void PauseTween();
    void ResumeTween();
    bool IsRunning() const { return _clockTween.Get().IsPlaying(); }

private:
    Engine::MeshOutline* _outline = nullptr;
    Engine::GameObject* _iconClock = nullptr;
    Engine::Image* _fillAmount = nullptr;
    float _duration = 13.5f;
    Engine::OwnedTween _clockTween;
};

} // namespace Game
