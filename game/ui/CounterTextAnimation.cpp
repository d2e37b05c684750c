#include "game/ui/CounterTextAnimation.h"

#include <string>

#include "game/economy/Abbreviate.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The counter's punch when an amount lands, and the rise of the "+N" text (in real time, so it also
// plays under a pop-up that stops the clock).
constexpr float kShakeDuration = 0.15f;
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 7;
constexpr float kShakeRandomness = 15;
constexpr float kLiftHeight = 5;
constexpr float kLiftDuration = 1;
} // namespace

CounterTextAnimation& CounterTextAnimation::Attach(Engine::Text& counter, Engine::Text& added) {
    Engine::RectTransform* lift = added.Owner().GetComponent<Engine::RectTransform>();
    Engine::RequireLinks("CounterTextAnimation", {{"added text's RectTransform", lift}});
    CounterTextAnimation& animation = counter.Owner().AddComponent<CounterTextAnimation>();
    animation._counter = &counter;
    animation._added = &added;
    animation._lift = lift;
    return animation;
}

void CounterTextAnimation::SetValue(int value) {
    _counter->SetText(Abbreviate::AbbreviateNumber(value, false));
}

void CounterTextAnimation::SetValueWithShake(int value) {
    SetValue(value);
    Engine::Transform& tr = _counter->GetTransform();
    // A shake still running is ended where it rests, so the new one does not start from a swollen text.
    _shake.Reset();
    tr.SetLocalScale({1, 1, 1});
    _shake = GetScene().GetTweens().ShakeScale(tr, kShakeDuration,
                                               {kShakeStrength, kShakeStrength, kShakeStrength},
                                               kShakeVibrato, kShakeRandomness);
    _shake->OnComplete([&tr] { tr.SetLocalScale({1, 1, 1}); });
}

void CounterTextAnimation::SetValueWithLift(int value, int added) {
    SetValue(value);
    _added->SetText("+" + std::to_string(added));
    // A rise still running is finished first, so the text always starts from its resting place.
    _rise.Complete();
    Engine::RectTransform& rect = *_lift;
    rect.Owner().SetActive(true);
    const Engine::Vector2 start = rect.AnchoredPosition();
    _rise = GetScene().GetTweens().AnchorMove(rect, start + Engine::Vector2{0, kLiftHeight}, kLiftDuration);
    _rise->SetEase(Engine::Ease::Linear).SetRealTime(true).OnComplete([&rect] {
        rect.Owner().SetActive(false);
        rect.SetAnchoredPosition(rect.AnchoredPosition() - Engine::Vector2{0, kLiftHeight});
    });
}

} // namespace Game
