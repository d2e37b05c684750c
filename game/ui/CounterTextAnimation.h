#pragma once

#include "platform/Component.h"
#include "platform/Tweens.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Game {

// A run's counter on the battle screen (coins in UIController, caps in GameUI): a plain update, one
// with a shake of the number, or one with a "+N" text rising above it. The number is written at once,
// abbreviated, every time, so the counter always shows the last value written whatever still moves.
// The scene builder attaches one to each counter text.
class CounterTextAnimation : public Engine::Component {
public:
    // Adds the animation to the counter's object; `added` is the "+N" text that rises, and it must have a
    // RectTransform (else Engine::WiringError).
    static CounterTextAnimation& Attach(Engine::Text& counter, Engine::Text& added);

    // Updates.
    void SetValue(int value);
    void SetValueWithShake(int value);
    void SetValueWithLift(int value, int added);

    // Read by tests.
    Engine::Text& Counter() const { return *_counter; }
    Engine::Text& Added() const { return *_added; }

private:
    Engine::Text* _counter = nullptr;
    Engine::Text* _added = nullptr;
    Engine::RectTransform* _lift = nullptr;
    Engine::OwnedTween _shake;
    Engine::OwnedTween _rise;
};

} // namespace Game
