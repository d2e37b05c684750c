#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class Text;
}

namespace Game {

// A countdown label: counts a span down once per second of game time, writes it as "00h00m00s" (hours
// within the day) and raises OnTimerEnd when it runs out. It does not know what it counts: the store's
// gasoline limit and the free loot compute what is left from the wall clock and hand it over.
class Timer : public Engine::Component {
public:
    // Finer than Engine::TimeSpan, so a span with a fraction of a second counts as the owners hand it.
    using Span = std::chrono::milliseconds;

    // Scene wiring: the label the time is written into.
    void SetText(Engine::Text* text);
    // Listeners of the end of a countdown, called in the order they were added.
    void AddOnTimerEnd(std::function<void()> listener);

    // Starts a countdown; a zero span is ignored. A countdown already running is replaced.
    void SetTime(Span timeSpan);
    void TimerFinc();
    // Stops the countdown; a tick already scheduled still runs once.
    void ResetTimer();
    bool IsEnd() const { return _isEnd; }
    Span TimeLeft() const { return _timeLeft; }

    // "hhhmmmsss" of a span: hours within the day, minutes, seconds, two digits each.
    static std::string Format(Span span);

private:
    void Tick();

    Engine::Text* _text = nullptr;
    std::vector<std::function<void()>> _onTimerEnd;
    Span _timeLeft{0};
    const Span _timeSpanSec = std::chrono::seconds(1);
    Engine::OwnedTween _tweenTime;
    bool _isEnd = false;
};

} // namespace Game
