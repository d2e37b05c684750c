/*
 * Takes a dropped box from its fall to its disappearance with delayed calls. DropBox schedules the
 * clock, the blink and the end of the box's life; BoxDisable, run by that last call or by another
 * class, cancels them, plays the smoke and schedules the hiding. The calls run in real time, so a
 * stopped game clock does not hold them: PauseTweens and ResumeTweens must do it.
 */
#include "game/rewards/BoxRewardController.h"

#include <algorithm>

#include "game/rewards/Clocks.h"
#include "game/rewards/DroppingBoxAnimation.h"
#include "game/ui/BlinkColor.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Visual.h"
#include "platform/Wiring.h"

namespace Game {

void BoxRewardController::SetParts(Engine::GameObject* box, Engine::ParticleEffect* smoke,
                                   DroppingBoxAnimation* droppingBoxAnimation, Clocks* clocks) {
    Engine::RequireLinks(
        "BoxRewardController",
        {{"box", box}, {"smoke", smoke}, {"droppingBoxAnimation", droppingBoxAnimation}, {"clocks", clocks}});
    _box = box;
    _smoke = smoke;
    _droppingBoxAnimation = droppingBoxAnimation;
    _clocks = clocks;
}

void BoxRewardController::SetBlinkColor(BlinkColor* blinkColor) {
    Engine::RequireLinks("BoxRewardController", {{"blinkColor", blinkColor}});
    _blinkColor = blinkColor;
}

void BoxRewardController::Start() {
    // The blink colour arrives through its own setter, so it is checked again here, before
    // BlinkStart reads its duration.
    Engine::RequireLinks("BoxRewardController", {{"blinkColor", _blinkColor}});
}

float BoxRewardController::BlinkStart() const {
    // The blink is timed to end with the box: a lifetime of 10 and a blink of 4 would start it at
    // 6. A blink longer than the lifetime starts at once.
    return std::max(0.0f, BoxLifetime - _blinkColor->duration);
}

void BoxRewardController::DropBox(Engine::Transform* startPos) {
    Engine::Tweens& tweens = GetScene().GetTweens();
    // A box dropped while the last one is still leaving takes over its object.
    _hideCall.Reset();
    _smokeStopCall.Reset();
    _clocks->ResetClock();
    _blinkCall.Reset();
    _blinkColor->KillBlink();
    // The smoke is only moved here; it plays at this spot when BoxDisable runs.
    _smoke->GetTransform().SetPosition(startPos->Position());
    _box->SetActive(true);
    _droppingBoxAnimation->DropBox(startPos);
    _boxIsActive = true;
    _clockCall = tweens.DelayedCall(
        ClockDelay, [this] { _clocks->PlayClock(); }, true);
    _deactivateDtween = tweens.DelayedCall(
        BoxLifetime, [this] { BoxDisable(); }, true);
    _blinkCall = tweens.DelayedCall(
        BlinkStart(), [this] { _blinkColor->PlayBlink(); }, true);
}

void BoxRewardController::BoxDisable() {
    Engine::Tweens& tweens = GetScene().GetTweens();
    // The flag falls at once, while the object stays in the scene until HideDelay has passed. A
    // new box can be dropped in that gap.
    _boxIsActive = false;
    _deactivateDtween.Reset();
    _clockCall.Reset();
    _clocks->KillClock();
    _blinkCall.Reset();
    _blinkColor->KillBlink();
    _smoke->Play();
    _hideCall = tweens.DelayedCall(
        HideDelay, [this] { _box->SetActive(false); }, true);
    _smokeStopCall = tweens.DelayedCall(
        SmokeStopDelay, [this] { _smoke->Stop(); }, true);
}

void BoxRewardController::PauseTweens() {
    _deactivateDtween->Pause();
    // The ring's start waits too, or it would run ahead of the paused disappearance.
    _clockCall->Pause();
    _clocks->PauseTween();
    _blinkCall->Pause();
    _blinkColor->PauseTween();
}

void BoxRewardController::ResumeTweens() {
    // The lifetime and the blink are held and resumed together, so the blink still lines up with
    // the box's end.
    _deactivateDtween->Play();
    _clockCall->Play();
    _clocks->ResumeTween();
    _blinkCall->Play();
    _blinkColor->ResumeTween();
}

} // namespace Game
