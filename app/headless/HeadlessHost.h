#pragma once

#include "HostOptions.h"

namespace Engine {
class Platform;
}

namespace App {

// Runs the game with no window at a fixed 1/60 s of real time per frame, as fast as the machine goes,
// until --frames is reached, the game quits, or SIGINT/SIGTERM asks it to stop.
int RunHeadless(const HostOptions& options, Engine::Platform& platform);

// True once SIGINT or SIGTERM arrived (installed by InstallStopSignals).
bool StopRequested();
void InstallStopSignals();

} // namespace App
