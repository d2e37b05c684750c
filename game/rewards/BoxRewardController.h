#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class GameObject;
class ParticleEffect;
class Transform;
} // namespace Engine

namespace Game {

class BlinkColor;
class Clocks;
class DroppingBoxAnimation;

// The air drop's box on the field: dropped at a point with smoke, counted down on real time and gone
// when taken, when its time is up or when the run is cleared. Only its own panel pauses the countdown.
class BoxRewardController : public Engine::Component {
public:
    // Seconds of real time a box waits to be taken.
    static constexpr float BoxLifetime = 15;
    // The ring starts once the box has landed and settled.
    static constexpr float ClockDelay = 1.5f;
    // The smoke of a leaving box hides it before it goes, then clears.
    static constexpr float HideDelay = 1;
    static constexpr float SmokeStopDelay = 1.5f;

    // The box, its smoke, its fall and its ring; each required.
    void SetParts(Engine::GameObject* box, Engine::ParticleEffect* smoke,
                  DroppingBoxAnimation* droppingBoxAnimation, Clocks* clocks);
    // The blink of the box's outline over its last seconds; required.
    void SetBlinkColor(BlinkColor* blinkColor);

    void DropBox(Engine::Transform* startPos);
    void BoxDisable();
    void PauseTweens();
    void ResumeTweens();
    bool BoxIsActive() const { return _boxIsActive; }
    // Real seconds after the drop at which the box starts to blink: the blink run ends with its life.
    float BlinkStart() const;

    Engine::GameObject& Box() const { return *_box; }
    Engine::ParticleEffect& Smoke() const { return *_smoke; }

protected:
    void Start() override;

private:
    Engine::GameObject* _box = nullptr;
    Engine::ParticleEffect* _smoke = nullptr;
    DroppingBoxAnimation* _droppingBoxAnimation = nullptr;
    Clocks* _clocks = nullptr;
    BlinkColor* _blinkColor = nullptr;
    bool _boxIsActive = false;
    Engine::OwnedTween _deactivateDtween;
    Engine::OwnedTween _clockCall;
    Engine::OwnedTween _hideCall;
    Engine::OwnedTween _smokeStopCall;
    Engine::OwnedTween _blinkCall;
};

} // namespace Game
