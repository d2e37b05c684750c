#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/HostOptions.h"

namespace Engine {
class Platform;
}

namespace App {

// What a bot session did, for the summary line and the benchmarks.
struct AutoplayStats {
    int runs = 0;
    int waves = 0;                  // waves begun, over all runs
    int bestLevel = 0;              // the highest level reached
    std::array<int64_t, 5> kills{}; // by zombie kind, Simple to Boss
    int64_t shots = 0;
    int64_t frames = 0;
    double wallSeconds = 0;
    double gameSeconds = 0;
    bool resumed = false; // the loading scene offered an unfinished run and the bot took it up
    bool stalled = false; // the bot stopped because nothing happened for too long
};

// The bot: plays the real game through the game controller's actions and buttons. It resumes an
// unfinished run the loading scene offers, starts a level from the menu, sets the fastest game speed,
// lets the battle run until the survivor dies, lets the revive offer run out and the settlement bank
// the run, returns to the menu and goes again. Stops after maxWaves waves in all, maxRuns runs ended,
// maxFrames frames, or a stop signal, and gives up (stalled, with an error line) when no wave begins
// for StallFrames frames. `progress` receives a line per wave and one on a resume. With fastestSpeed
// false it leaves the game speed at 1 (the benchmark's real-time comparison).
AutoplayStats PlayAutoplay(Engine::Platform& platform, std::optional<int64_t> maxFrames,
                           std::optional<int> maxWaves,
                           const std::function<void(const std::string&)>& progress, bool fastestSpeed = true,
                           std::optional<int> maxRuns = std::nullopt);

// Ten minutes of frames with no wave begun: far longer than any wave, death and settlement at x5.
inline constexpr int64_t StallFrames = 60 * 60 * 10;

// The summary as one line of JSON.
std::string AutoplaySummary(const AutoplayStats& stats);

// `holdout --headless --autoplay`: plays, prints a line per wave and the summary; returns the exit
// status (1 when the bot stalled).
int RunAutoplay(const HostOptions& options, Engine::Platform& platform);

} // namespace App
