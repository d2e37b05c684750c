/*
 * Turns SDL key, gamepad and mouse events into moves and presses on one focus navigator, and
 * reports whether each event was used. Arrow keys and the d-pad move the focus straight away,
 * while stick events are stored one axis at a time and folded into a single held direction.
 * HandleEvent makes the first move of a newly held direction and Update makes the repeats, so both
 * must be given times from the same clock.
 */
#include "app/desktop/FocusInput.h"

#include <cmath>

#include <SDL2/SDL.h>

#include "app/desktop/GameShortcuts.h"
#include "platform/Scene.h"

namespace App {

namespace {

using Engine::FocusDirection;

std::optional<FocusDirection> ArrowOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP:
        return FocusDirection::Up;
    case SDLK_DOWN:
        return FocusDirection::Down;
    case SDLK_LEFT:
        return FocusDirection::Left;
    case SDLK_RIGHT:
        return FocusDirection::Right;
    default:
        return std::nullopt;
    }
}

std::optional<FocusDirection> PadOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return FocusDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return FocusDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return FocusDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return FocusDirection::Right;
    default:
        return std::nullopt;
    }
}

// Gives about -1 to 1; raw -32768 lands a hair below -1, which changes none of the comparisons in
// Stick. Raw 16384 is the first value past the 0.5 dead zone.
float AxisValue(Sint16 raw) {
    return static_cast<float>(raw) / 32767.0f;
}

} // namespace

bool FocusInput::HandleEvent(const SDL_Event& event, Engine::Scene& scene, double seconds) {
    switch (event.type) {
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (auto direction = ArrowOf(key)) {
            // Held arrows repeat, as they do in any list.
            _navigator.Move(scene, *direction);
            return true;
        }
        // Past the arrows, a held key acts once: its repeats are refused, so holding Enter does
        // not press again and again.
        if (event.key.repeat != 0) {
            return false;
        }
        // While the ring is hidden Space is refused here, which leaves it to the host.
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER || (key == SDLK_SPACE && _navigator.Visible())) {
            _navigator.Press(scene);
            return true;
        }
        return false;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const Uint8 button = event.cbutton.button;
        if (auto direction = PadOf(button)) {
            _navigator.Move(scene, *direction);
            return true;
        }
        switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            _navigator.Press(scene);
            return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            GameShortcuts::Escape(scene);
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            GameShortcuts::CycleSpeed(scene);
            return true;
        default:
            return false;
        }
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            _stickX = AxisValue(event.caxis.value);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            _stickY = AxisValue(event.caxis.value);
        } else {
            return false;
        }
        // SDL reports one axis per event, so the direction comes from this new value and the other
        // axis's last one.
        Stick(scene, seconds);
        return true;
    case SDL_MOUSEMOTION:
        // The pointer is back in charge; it keeps the event for its own use.
        _navigator.SetVisible(false);
        return false;
    default:
        return false;
    }
}

void FocusInput::Stick(Engine::Scene& scene, double seconds) {
    std::optional<FocusDirection> direction;
    if (std::fabs(_stickX) >= StickDeadZone || std::fabs(_stickY) >= StickDeadZone) {
        // The stick's stronger axis decides; its y grows downward.
        if (std::fabs(_stickX) >= std::fabs(_stickY)) {
            direction = _stickX > 0 ? FocusDirection::Right : FocusDirection::Left;
        } else {
            direction = _stickY > 0 ? FocusDirection::Down : FocusDirection::Up;
        }
    }
    // An unchanged direction, or a stick still inside the dead zone, ends here; otherwise every
    // small axis change would move the focus.
    if (direction == _held) {
        return;
    }
    _held = direction;
    if (_held) {
        _navigator.Move(scene, *_held);
        _nextRepeat = seconds + RepeatDelay;
    }
}

void FocusInput::Update(Engine::Scene& scene, double seconds) {
    // Each repeat is timed from now, not from the missed due time, so a slow frame gives one move
    // and no burst. A stick pushed at 10.0 s moves then, at about 10.4 and at about 10.55.
    if (_held && seconds >= _nextRepeat) {
        _navigator.Move(scene, *_held);
        _nextRepeat = seconds + RepeatInterval;
    }
    if (_navigator.Visible()) {
        _navigator.Refresh(scene);
    }
}

const Engine::Component* FocusInput::Ring() const {
    return _navigator.Visible() ? _navigator.Focused() : nullptr;
}

} // namespace App
