#include "game/rewards/Timer.h"

#include <fmt/format.h>

#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/Wiring.h"

namespace Game {

namespace {
// The parts of a span the label shows; each is truncated toward zero, so half a second below zero
// still reads as 0 seconds.
struct Parts {
    long long hours, minutes, seconds;
};
Parts PartsOf(Timer::Span span) {
    const long long totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return {(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
}
} // namespace

void Timer::SetText(Engine::Text* text) {
    Engine::RequireLinks("Timer", {{"text", text}});
    _text = text;
}

void Timer::AddOnTimerEnd(std::function<void()> listener) {
    _onTimerEnd.push_back(std::move(listener));
}

void Timer::SetTime(Span timeSpan) {
    if (timeSpan == Span::zero()) {
        return;
    }
    _timeLeft = timeSpan;
    _isEnd = false;
    TimerFinc();
}

void Timer::TimerFinc() {
    if (_isEnd) {
        return;
    }
    // Held, so a new countdown replaces the chain of ticks instead of running beside it.
    _tweenTime =
        GetScene().GetTweens().DelayedCall(std::chrono::duration<float>(_timeSpanSec).count(), [this] {
            // This call is done: the next tick must not kill it while it runs.
            _tweenTime.Release();
            Tick();
            TimerFinc();
        });
}

void Timer::ResetTimer() {
    _isEnd = true;
}

std::string Timer::Format(Span span) {
    const Parts parts = PartsOf(span);
    return fmt::format("{:02}h{:02}m{:02}s", parts.hours, parts.minutes, parts.seconds);
}

void Timer::Tick() {
    _timeLeft -= _timeSpanSec;
    if (PartsOf(_timeLeft).seconds >= 0) {
        _text->SetText(Format(_timeLeft));
        return;
    }
    _isEnd = true;
    // A listener may start a new countdown; it must find this one ended.
    const std::vector<std::function<void()>> listeners = _onTimerEnd;
    for (const auto& listener : listeners) {
        listener();
    }
}

} // namespace Game
