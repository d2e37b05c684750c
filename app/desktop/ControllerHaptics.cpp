/*
 * Holds on to one game controller at a time and turns the game's haptic pulses into its rumble.
 * The constructor takes the first controller that opens, and device events later fill the place
 * when it is empty or replace a controller that was unplugged. With no controller held a pulse
 * does nothing, and if SDL's controller subsystem did not start, events are ignored too.
 */
#include "app/desktop/ControllerHaptics.h"

#include <SDL2/SDL.h>

namespace App {

ControllerHaptics::ControllerHaptics() {
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (_subsystem) {
        OpenFirst();
    }
}

ControllerHaptics::~ControllerHaptics() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void ControllerHaptics::OpenFirst() {
    // Stops at the first controller that opens; one that fails to open leaves the pointer null,
    // and the search moves on to the next joystick.
    for (int i = 0; i < SDL_NumJoysticks() && _controller == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            _controller = SDL_GameControllerOpen(i);
        }
    }
}

void ControllerHaptics::HandleEvent(const SDL_Event& event) {
    if (!_subsystem) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED && _controller == nullptr) {
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && _controller != nullptr &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == event.cdevice.which) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        // Another controller may still be plugged in; it takes over without waiting for a new
        // event.
        OpenFirst();
    }
}

void ControllerHaptics::Pulse(Engine::HapticPulse pulse) {
    if (_controller == nullptr) {
        return;
    }
    // Strength of the low and high motors and the length, from a tap to a thump.
    Uint16 low = 0x4000;
    Uint16 high = 0x4000;
    Uint32 ms = 60;
    switch (pulse) {
    case Engine::HapticPulse::Light:
        low = 0x1800;
        high = 0x3000;
        ms = 40;
        break;
    case Engine::HapticPulse::Medium:
        low = 0x5000;
        high = 0x5000;
        ms = 80;
        break;
    case Engine::HapticPulse::Heavy:
        low = 0xC000;
        high = 0x8000;
        ms = 150;
        break;
    case Engine::HapticPulse::Default:
        break;
    }
    // The rumble ends by itself after the given time, and a new pulse replaces one still running.
    SDL_GameControllerRumble(_controller, low, high, ms);
}

} // namespace App
