#pragma once

#include <string>

#include "app/HostOptions.h"
#include "app/headless/Autoplay.h"

namespace Engine {
class Platform;
}

namespace App {

// `holdout --probe`: the bot plays --runs runs in a row on the fresh profile the host gave it, showing a
// progress bar on standard error, and writes DIR/probe.csv (a row per run) and DIR/probe.png (the level
// reached and the best level against the run). main() prepares the folder first and builds the
// platform over an in-memory profile; the user's own profile is never touched.

// The picture's size in pixels.
inline constexpr int ProbePlotWidth = 1000;
inline constexpr int ProbePlotHeight = 600;

// Makes the output folder if need be; false with a message when it cannot be made or written into.
bool PrepareProbeFolder(const std::string& dir, std::string& error);

// The CSV's header and one row of it.
std::string ProbeCsvHeader();
std::string ProbeCsvRow(const AutoplayRun& run);

// Plays, writes both files and prints where they are; returns the exit status (1 when the bot stalled
// or a file could not be written).
int RunProbe(const HostOptions& options, Engine::Platform& platform);

} // namespace App
