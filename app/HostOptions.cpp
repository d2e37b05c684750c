/*
 * Turns the command line into a HostOptions value and finds the default place for the profile.
 * Parsing runs in two stages: a loop reads the arguments one by one, checking each value by
 * itself, and then a block of checks looks at the combination and fills in what some options
 * imply. The first problem found ends the parse with a message in the error string and no options.
 * Because the combination checks come after the loop, the order in which options are typed makes
 * no difference to them.
 */
#include "HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

namespace App {

namespace {
// The menu's difficulty arrows go from 1 to 5.
constexpr int MinDifficulty = 1;
constexpr int MaxDifficulty = 5;

// Succeeds only when the whole text is one number in range for T. from_chars stops at the first
// character it cannot use, so "12x" leaves its pointer short of the end and is refused; empty
// text, a leading plus sign and a value too large for T are refused as well.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

std::string HostUsage() {
    return "Usage: holdout [options]\n"
           "\n"
           "Holdout: a survivor on a tower holds out against waves of zombies.\n"
           "With no options the game opens a window (or, with no display, plays the headless autoplay "
           "demo).\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --headless           run the game with no window\n"
           "  --autoplay           with --headless: a bot plays runs and prints progress and a JSON summary\n"
           "  --frames N           stop after N frames\n"
           "  --waves N            with --autoplay: stop after N waves in all\n"
           "  --runs N             with --autoplay: stop once N runs have ended; with --probe: the runs\n"
           "                       to play (1 or more)\n"
           "  --probe              the balance probe: the bot plays --runs runs in a row on a fresh\n"
           "                       in-memory profile at the fastest speed, shows a progress bar and writes\n"
           "                       probe.csv (a row per run) and probe.png (a plot of the levels)\n"
           "  --difficulty D       with --autoplay or --probe: the difficulty 1 to 5 the bot starts its\n"
           "                       runs at (default 1)\n"
           "  --no-cards           with --autoplay or --probe: the bot opens no box and plays without\n"
           "                       cards, for comparing what cards add\n"
           "  --out DIR            with --probe: the folder for probe.csv and probe.png (default: the\n"
           "                       current folder; made if need be)\n"
           "  --seed N             seed of the random source (default: from the clock)\n"
           "  --profile PATH       the profile database (default: $XDG_DATA_HOME/holdout/profile.db,\n"
           "                       else ~/.local/share/holdout/profile.db)\n"
           "  --data DIR           the game data folder (default: the installed data, else the source\n"
           "                       tree's)\n"
           "  --log-file PATH      also write the log to this file\n"
           "  --screenshot PATH    window: render the frames given by --frames, write a PNG and exit\n"
           "  --start-battle       window: start a battle once the menu is up (for screenshots)\n"
           "  --size WxH           window size (default 540x960)\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --fps                window: show the frame rate (F3 switches it) and log it every few "
           "seconds\n";
}

std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions o;
    // outDir starts as "." rather than empty, so the field cannot show whether --out was typed;
    // this flag remembers it for the check after the loop.
    bool outGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // it again as an option. The next argument is taken whatever it looks like: "--data --fps"
        // makes "--fps" the folder name. At the end of the line it sets the error, and the caller
        // only has to return.
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", name);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad argument elsewhere on the line still makes the
            // parse fail.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--probe") {
            o.probe = true;
        } else if (arg == "--difficulty") {
            const auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            int d = 0;
            if (!ParseNumber(*v, d) || d < MinDifficulty || d > MaxDifficulty) {
                error = fmt::format("--difficulty takes a level from {} to {}, not \"{}\"", MinDifficulty,
                                    MaxDifficulty, *v);
                return std::nullopt;
            }
            o.difficulty = d;
        } else if (arg == "--no-cards") {
            o.noCards = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--start-battle") {
            o.startBattle = true;
        } else if (arg == "--fps") {
            o.showFps = true;
        } else if (arg == "--frames" || arg == "--waves" || arg == "--runs" || arg == "--seed") {
            const auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            int64_t n = 0;
            // The number is read as 64 bits and then held to what its field can store: a seed must
            // fit 32 bits unsigned, and waves and runs stop at 1000000000, which fits an int. The
            // narrowing casts below depend on these limits.
            if (!ParseNumber(*v, n) || n < 0 || (arg == "--seed" && n > 0xFFFFFFFFll) ||
                ((arg == "--waves" || arg == "--runs") && n > 1000000000)) {
                error = fmt::format("{} takes a whole number of 0 or more, not \"{}\"", arg, *v);
                return std::nullopt;
            }
            if (arg == "--frames") {
                o.frames = n;
            } else if (arg == "--waves") {
                o.waves = static_cast<int>(n);
            } else if (arg == "--runs") {
                o.runs = static_cast<int>(n);
            } else {
                o.seed = static_cast<uint32_t>(n);
                // Tells a typed "--seed 0" apart from no seed at all, since both leave 0 in the
                // seed field.
                o.seedGiven = true;
            }
        } else if (arg == "--profile" || arg == "--data" || arg == "--log-file" || arg == "--screenshot" ||
                   arg == "--out") {
            const auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            // In most of these fields an empty string means the option was not given, so accepting
            // an empty path would silently fall back to the default.
            if (v->empty()) {
                error = fmt::format("{} needs a non-empty path", arg);
                return std::nullopt;
            }
            // The last branch needs no test of its own: the enclosing condition leaves only
            // --screenshot.
            std::string& target = arg == "--profile"    ? o.profilePath
                                  : arg == "--data"     ? o.dataDir
                                  : arg == "--log-file" ? o.logFile
                                  : arg == "--out"      ? o.outDir
                                                        : o.screenshotPath;
            target = std::string(*v);
            outGiven = outGiven || arg == "--out";
        } else if (arg == "--size") {
            const auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            const auto x = v->find('x');
            int w = 0;
            int h = 0;
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseNumber refuses because text is left over. A capital X is not
            // a separator.
            if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 100 || h < 100 || w > 8192 || h > 8192) {
                error = fmt::format("--size takes WIDTHxHEIGHT between 100 and 8192, not \"{}\"", *v);
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            error = fmt::format("unknown option \"{}\" (see --help)", arg);
            return std::nullopt;
        }
    }
    // The probe has rules of its own, checked before the general ones so that the user gets the
    // message that fits.
    if (o.probe) {
        if (o.autoplay) {
            error = "--probe and --autoplay are two ways to play; choose one";
            return std::nullopt;
        }
        // The loop accepts "--runs 0", but a probe must have at least one run to play, so both a
        // missing count and a zero are refused here.
        if (!o.runs || *o.runs <= 0) {
            error = "--probe needs --runs N with N of 1 or more";
            return std::nullopt;
        }
        if (!o.profilePath.empty()) {
            error = "--probe plays on a fresh profile of its own; it takes no --profile";
            return std::nullopt;
        }
        if (!o.screenshotPath.empty()) {
            error = "--probe has no window; it cannot take --screenshot";
            return std::nullopt;
        }
        // Set only after the screenshot check above; otherwise the later check would answer with a
        // message about --headless, which the user may never have typed.
        o.headless = true;
    } else if (outGiven) {
        error = "--out goes with --probe";
        return std::nullopt;
    }
    if (o.difficulty && !o.autoplay && !o.probe) {
        error = "--difficulty goes with --autoplay or --probe";
        return std::nullopt;
    }
    if (o.noCards && !o.autoplay && !o.probe) {
        error = "--no-cards goes with --autoplay or --probe";
        return std::nullopt;
    }
    // With a screenshot path the window is kept, so --autoplay together with --screenshot gets
    // past the headless check that follows.
    if (o.autoplay && !o.headless && o.screenshotPath.empty()) {
        // The bot drives the game without a window; asking for it implies headless.
        o.headless = true;
    }
    // Must come after the steps that may switch headless on, so that it judges the final value.
    if (!o.screenshotPath.empty() && o.headless) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return std::nullopt;
    }
    // The frame count decides when the picture is taken, so without it a screenshot run would have
    // no moment to capture and stop.
    if (!o.screenshotPath.empty() && !o.frames) {
        error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    return o;
}

std::string DefaultProfilePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty is treated as unset; otherwise the path would begin at the
    // root of the file system.
    if (xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/holdout/profile.db";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/holdout/profile.db";
    }
    // With neither variable usable the profile lands in the current folder.
    return "holdout-profile.db";
}

} // namespace App
