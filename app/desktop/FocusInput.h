#pragma once

#include <optional>

#include "platform/Focus.h"

union SDL_Event;

namespace Engine {
class Component;
class Scene;
} // namespace Engine

namespace App {

// The keyboard's and the gamepad's way through the whole game without a mouse, over the engine's
// focus model: the arrow keys, the pad's d-pad and its left stick (past a dead zone, repeating while
// held) move the focus; Enter, and Space while the ring is shown, or the pad's A press the focused
// control; the pad's B and Start go back as Escape does (GameShortcuts), its Y cycles the speed as
// Space does for a mouse player. Moving the mouse hides the ring; the next key shows it again where it
// was. The desktop host passes each event on with the real time in seconds and calls Update once a
// frame; tests feed it events made by hand.
class FocusInput {
public:
    static constexpr float StickDeadZone = 0.5f;   // of the stick's travel
    static constexpr double RepeatDelay = 0.4;     // s before a held stick repeats its move
    static constexpr double RepeatInterval = 0.15; // s between repeated moves

    // True when the event was the focus's (the host gives it to nothing else).
    bool HandleEvent(const SDL_Event& event, Engine::Scene& scene, double seconds);
    // Repeats a held stick's move when due, and keeps the focus up with the screen while it is shown.
    void Update(Engine::Scene& scene, double seconds);
    // The control to draw the ring around, or null while the ring is hidden.
    const Engine::Component* Ring() const;
    const Engine::FocusNavigator& Navigator() const { return _navigator; }

private:
    void Stick(Engine::Scene& scene, double seconds);

    Engine::FocusNavigator _navigator;
    float _stickX = 0;
    float _stickY = 0;
    std::optional<Engine::FocusDirection> _held; // the stick's direction past the dead zone
    double _nextRepeat = 0;
};

} // namespace App
