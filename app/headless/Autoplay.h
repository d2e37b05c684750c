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
    int upgrades = 0;               // permanent steps and tiers bought with coins between runs
    int battleUpgrades = 0;         // in-battle steps bought with caps
    int revives = 0;                // revive offers the bot took, at most one a run
    int loot = 0;                   // free-loot slots taken
    int claims = 0;                 // quest, daily bonus, five-day box and achievement rewards claimed
    int boxes = 0;                  // boxes opened, with keys or bullets
    int airDrops = 0;               // air-drop crates whose reward the bot took
    int64_t shots = 0;
    int64_t frames = 0;
    double wallSeconds = 0;
    double gameSeconds = 0;
    bool resumed = false; // the loading scene offered an unfinished run and the bot took it up
    bool stalled = false; // the bot stopped because nothing happened for too long
};

// One run as it ended and was banked, for the balance probe.
struct AutoplayRun {
    int run = 0;             // 1 for the first run of the session
    int level = 0;           // the levels the run completed, as the profile's best level counts them
    int bestLevel = 0;       // the profile's best level (MaxLevel) once the run is banked
    int64_t coinsBanked = 0; // what the run added to the banked coins
    int64_t coinsSpent = 0;  // on permanent upgrades in the menu before the run
    int64_t capsSpent = 0;   // on in-battle upgrades during the run
    int upgradesOwned = 0;   // permanent steps owned once the run is banked, over all panels
    int tiersOwned = 0;      // panel tiers unlocked, over all panels
    int revives = 0;         // 0 or 1
    int boxesOpened = 0;     // in the menu before the run
    int airDrops = 0;        // crates taken during the run
    int cardsUnlocked = 0;   // once the run is banked
    int cardStars = 0;       // lit stars over all cards (a card's level + 1), once the run is banked
    int activeCards = 0;     // cards in the active slots during the run
    double gameSeconds = 0;  // the run's game time, from its start to its settlement
};

// What a bot session may do besides playing: where to stop, how to start its runs, whom to tell.
struct AutoplaySettings {
    std::optional<int64_t> maxFrames;
    std::optional<int> maxWaves;
    std::optional<int> maxRuns;
    bool fastestSpeed = true; // false leaves the game speed at 1 (the benchmark's real-time comparison)
    int difficulty = 0;       // 1 to 5: the menu's arrows are pressed to it before each run; 0 leaves it
    bool useCards = true;     // false: the bot opens no box and puts no card into a slot
    std::function<void(const std::string&)> progress;
    std::function<void(const AutoplayRun&)> runEnded;
};

// The bot: plays the real game through the game controller's actions and buttons. It resumes an
// unfinished run the loading scene offers, spends the banked coins on the cheapest permanent upgrades,
// starts a level from the menu, sets the fastest game speed, buys the cheapest in-battle upgrade its
// caps pay for, lets the battle run until the survivor dies, takes the revive offer once (the free
// revive, else the full one when it holds the bullets), lets the settlement bank the run after the
// second death, returns to the menu, claims any reward panel left open there and goes again. Stops after
// maxWaves waves in all, maxRuns runs ended, maxFrames frames, or a stop signal, and gives up (stalled, with
// an error line) when no wave begins for StallFrames frames. `progress` receives a line per wave and one on a
// resume. With fastestSpeed false it leaves the game speed at 1 (the benchmark's real-time comparison).
AutoplayStats PlayAutoplay(Engine::Platform& platform, std::optional<int64_t> maxFrames,
                           std::optional<int> maxWaves,
                           const std::function<void(const std::string&)>& progress, bool fastestSpeed = true,
                           std::optional<int> maxRuns = std::nullopt);
// The same with every setting, and a record of each run as it is banked.
AutoplayStats PlayAutoplay(Engine::Platform& platform, const AutoplaySettings& settings);

// Ten minutes of frames with no wave begun: far longer than any wave, death and settlement at x5.
inline constexpr int64_t StallFrames = 60 * 60 * 10;

// The summary as one line of JSON.
std::string AutoplaySummary(const AutoplayStats& stats);

// `holdout --headless --autoplay`: plays, prints a line per wave and the summary; returns the exit
// status (1 when the bot stalled).
int RunAutoplay(const HostOptions& options, Engine::Platform& platform);

} // namespace App
