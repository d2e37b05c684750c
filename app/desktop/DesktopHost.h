#pragma once

#include "app/HostOptions.h"

namespace Engine {
class Platform;
}

namespace App {

// Runs the game in an SDL2 window with the OpenGL renderer, the widget renderer, input and audio,
// until the player quits (or --frames / --screenshot ends it). Returns the process exit status.
// The platform is built by the caller with the scenes registered; the desktop host swaps in its own
// audio output and haptics.
int RunDesktop(const HostOptions& options, Engine::Platform& platform);

} // namespace App
