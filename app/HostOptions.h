#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App {

// What the command line asked for; parsed by ParseHostOptions (app/HostOptions.cpp).
struct HostOptions {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    bool probe = false;            // the balance probe: --runs runs on a fresh profile, a CSV and a plot
    std::optional<int> difficulty; // autoplay and probe: the difficulty 1 to 5 the runs start at
    bool noCards = false;          // autoplay and probe: the bot leaves boxes, keys and cards alone
    std::string outDir = ".";      // probe: where probe.csv and probe.png go
    std::string profilePath;       // empty: the user's data directory
    std::string dataDir;           // empty: the shipped data
    std::string logFile;           // empty: standard error only
    std::string screenshotPath;    // desktop: render, write a PNG and exit
    uint32_t seed = 0;             // 0: from the clock
    bool seedGiven = false;
    std::optional<int64_t> frames; // stop after this many frames
    std::optional<int> waves;      // autoplay: stop after this many waves in all
    std::optional<int> runs;       // autoplay: stop once this many runs have ended
    bool demo = false;             // no display: the autoplay demo stands in for the window
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool startBattle = false; // desktop: start a battle once the menu is up
    bool showFps = false;
};

// Parses the command line; on a bad argument gives nullopt and a message for the user.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);
std::string HostUsage();
// $XDG_DATA_HOME/holdout/profile.db, else ~/.local/share/holdout/profile.db.
std::string DefaultProfilePath();

} // namespace App
