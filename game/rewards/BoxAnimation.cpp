/*
 * Drives two loops on a claimable box: a shake with a pause after it, and a slow turn of the
 * background. ActiveBox switches both, and each loop renews itself from its own callbacks, asking
 * KeepsGoing first. A loop that finds the game outside the menu is simply not renewed. Start must
 * have run before the first renewal, which reads the game state.
 */
#include "game/rewards/BoxAnimation.h"

#include "game/flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr float kShakeDuration = 1;
constexpr float kShakeStrength = 0.2f;
constexpr int kShakeVibrato = 3;
constexpr float kShakeRandomness = 20;
// The pause between two pulses, in real time, so the box keeps its rhythm at any game speed.
constexpr float kPulsePause = 2;
constexpr float kTurnDuration = 10;
} // namespace

void BoxAnimation::SetParts(Parts parts) {
    Engine::RequireLinks("BoxAnimation",
                         {{"button", parts.button}, {"go", parts.go}, {"background", parts.background}});
    _parts = parts;
}

void BoxAnimation::Start() {
    _gameController = &GameController::Require();
}

Engine::TweenHandle BoxAnimation::Shake(Engine::Tweens& tweens, Engine::Transform& target) {
    Engine::TweenHandle shake =
        tweens.ShakeScale(target, kShakeDuration, {kShakeStrength, kShakeStrength, kShakeStrength},
                          kShakeVibrato, kShakeRandomness);
    shake.SetEase(Engine::Ease::Linear);
    return shake;
}

void BoxAnimation::ActiveBox(bool active) {
    _scaleTween.Reset();
    _bgTween.Reset();
    // A shake cut off midway would leave the box at an odd size, so the scale is put back after
    // the tweens are reset.
    _parts.go->SetLocalScale({1, 1, 1});
    _active = active;
    _parts.button->SetInteractable(active);
    _parts.background->SetActive(active);
    if (active) {
        ScaleLoop();
        RotateLoop();
    }
}

bool BoxAnimation::KeepsGoing() const {
    return _active && _gameController->GameState() == GameState::Menu;
}

// One round is a shake of 1 second in game time and a pause of 2 seconds in real time, so about 3
// seconds at normal speed.
void BoxAnimation::ScaleLoop() {
    _scaleTween = Shake(GetScene().GetTweens(), *_parts.go);
    _scaleTween->OnComplete([this] {
        // Only the active flag is checked here; the menu is checked after the pause, just before
        // the next shake.
        if (!_active) {
            return;
        }
        // The handle still holds the tween whose callback is running, so it is released before it
        // takes the next one.
        _scaleTween.Release();
        _scaleTween = GetScene().GetTweens().DelayedCall(
            kPulsePause,
            [this] {
                if (KeepsGoing()) {
                    _scaleTween.Release();
                    ScaleLoop();
                }
            },
            true);
    });
}

void BoxAnimation::RotateLoop() {
    Engine::Transform& background = _parts.background->GetTransform();
    background.SetLocalEulerAngles({0, 0, 0});
    if (!_active) {
        return;
    }
    _bgTween = GetScene().GetTweens().RotateLocal(background, _rotate, kTurnDuration);
    _bgTween->SetEase(Engine::Ease::Linear).OnComplete([this] {
        if (KeepsGoing()) {
            _bgTween.Release();
            RotateLoop();
        }
    });
}

} // namespace Game
