#pragma once

#include "platform/Haptics.h"

struct _SDL_GameController;
union SDL_Event;

namespace App {

// Haptic pulses as a game controller's rumble when one is connected; nothing otherwise. Controllers
// may come and go while the game runs: the host passes their device events on.
class ControllerHaptics : public Engine::Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    void Pulse(Engine::HapticPulse pulse) override;
    void HandleEvent(const SDL_Event& event);
    bool Connected() const { return _controller != nullptr; }

private:
    void OpenFirst();

    _SDL_GameController* _controller = nullptr;
    bool _subsystem = false;
};

} // namespace App
