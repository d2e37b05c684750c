/*
 * Swings a hand out and back on an owned tween whose completion calls StartAnim again, so the
 * motion is a chain of single bobs and the step is compared once per bob. SetHand has to come
 * before StartAnim, which reads the controller it stores.
 */
#include "game/ui/HandAnimation.h"

#include "game/ui/TutorialController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

void HandAnimation::SetHand(TutorialType tutorialType, bool isY, TutorialController* controller) {
    Engine::RequireLinks("HandAnimation", {{"tutorialController", controller}});
    _tutorialType = tutorialType;
    _isY = isY;
    tutorialController = controller;
}

void HandAnimation::Start() {
    TakeRest();
}

void HandAnimation::TakeRest() {
    // Start or StartAnim may get here first; the flag keeps the first reading, since a later one
    // could catch the hand mid-bob.
    if (_hasRest) {
        return;
    }
    _rectTransform = Owner().GetComponent<Engine::RectTransform>();
    Engine::RequireLinks("HandAnimation", {{"rectTransform", _rectTransform}});
    _rest = _rectTransform->AnchoredPosition();
    _hasRest = true;
}

void HandAnimation::StartAnim() {
    if (tutorialController->CurrentTutorialType() != _tutorialType) {
        return;
    }
    // A step shown again while its hands still bob starts them afresh from rest, never a second bob on
    // top of the first.
    TakeRest();
    _rectTransform->SetAnchoredPosition(_rest);
    // From a rest of (10, 40) a vertical hand aims at (10, 65).
    const Engine::Vector2 out =
        _rest + (_isY ? Engine::Vector2{0, kDistance} : Engine::Vector2{kDistance, 0});
    _bob = GetScene()
               .GetTweens()
               .AnchorMove(*_rectTransform, out, kHalfPeriod)
               .SetEase(Engine::Ease::Linear)
               .SetLoops(2, Engine::LoopType::Yoyo)
               .SetRealTime()
               .OnComplete([this] { StartAnim(); });
}

} // namespace Game
