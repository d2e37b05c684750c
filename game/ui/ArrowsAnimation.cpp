/*
 * Runs a looping scale tween on one arrow, tied to the component being enabled and disabled.
 * Starting and stopping both drop the current tween and restore the unit scale.
 */
#include "game/ui/ArrowsAnimation.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
constexpr Engine::Vector3 kOwnSize{1, 1, 1};
} // namespace

void ArrowsAnimation::SetArrow(Engine::GameObject* arrow) {
    Engine::RequireLinks("ArrowsAnimation", {{"arrow", arrow}});
    _arrow = arrow;
}

void ArrowsAnimation::Created() {
    // The default target, which SetArrow replaces when called later.
    _arrow = &Owner();
}

void ArrowsAnimation::OnEnable() {
    StartAnimation();
}

// A hidden arrow does not go on pulsing unseen.
void ArrowsAnimation::OnDisable() {
    StopAnimation();
}

void ArrowsAnimation::StartAnimation() {
    Engine::GameObject& arrow = *_arrow;
    // The old tween goes first, so that it cannot write over the scale set next.
    _animation.Reset();
    arrow.GetTransform().SetLocalScale(kOwnSize);
    // Yoyo turns back on every second loop: 20 loops of 1 second make 10 swells in 20 seconds, and
    // the even count ends at the starting size.
    _animation = GetScene()
                     .GetTweens()
                     .Scale(arrow.GetTransform(), _endSczle, kDuration)
                     .SetLoops(kRepetitions, Engine::LoopType::Yoyo);
}

void ArrowsAnimation::StopAnimation() {
    Engine::GameObject& arrow = *_arrow;
    _animation.Reset();
    arrow.GetTransform().SetLocalScale(kOwnSize);
}

} // namespace Game
