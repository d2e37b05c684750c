/*
 * Turns the command line into a running game: it picks the mode, builds the services the platform
 * works with, loads the data and hands control to one host, whose result becomes the exit status.
 * The order matters, since the profile path also decides where the analytics file goes, and the
 * platform takes pointers to services that must already exist. A start that cannot have a window
 * becomes the autoplay demo by rewriting the options. Failures before the host starts return at
 * once: 1 for the profile, 2 for options, log file or probe folder, 3 for game data.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DataFolder.h"
#include "HostOptions.h"
#include "game/scene/DataReader.h"
#include "game/scene/Scenes.h"
#include "headless/HeadlessHost.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SystemWallClock.h"

#if __has_include("headless/Autoplay.h")
#include "headless/Autoplay.h"
#include "headless/Probe.h"
// Tells the code below that the bot's header was found; without it the probe and autoplay branches
// in main report the lack and set status 2.
#define HOLDOUT_HAS_AUTOPLAY 1
#endif
#ifdef HOLDOUT_DESKTOP
#include "desktop/DesktopHost.h"
#endif

namespace {

// How many runs the no-display demo plays before it says how to get a window.
constexpr int DemoRuns = 3;

// The autoplay demo stands in for the window: a few runs, unless the command line set a limit.
void PlayDemoInstead(App::HostOptions& options) {
    // Changes only the options; main's own useWindow was worked out earlier, so the caller clears
    // that too.
    options.headless = true;
    options.autoplay = true;
    options.demo = true;
    // One limit from the command line is enough to keep the default of three runs out.
    if (!options.frames && !options.waves && !options.runs) {
        options.runs = DemoRuns;
    }
}

// Looks only at the environment and opens no connection. A variable set to an empty string counts
// as unset, and a chosen SDL video driver counts as a display.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = App::ParseHostOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "holdout: %s\n", error.c_str());
        return 2;
    }
    App::HostOptions options = *parsed;
    if (options.help) {
        std::fputs(App::HostUsage().c_str(), stdout);
        return 0;
    }

    Engine::Log log;
    Engine::ScopedLog currentLog(log);
    if (!options.logFile.empty() && !log.OpenFile(options.logFile)) {
        std::fprintf(stderr, "holdout: cannot open the log file %s\n", options.logFile.c_str());
        return 2;
    }

    bool useWindow = !options.headless;
#ifndef HOLDOUT_DESKTOP
    if (useWindow) {
        log.Info("This build has no window: running the headless autoplay demo (holdout --help for options)");
        useWindow = false;
        PlayDemoInstead(options);
    }
#endif
    if (useWindow && options.screenshotPath.empty() && !HasDisplay()) {
        // No display to open a window on: play the headless autoplay demo instead.
        log.Info("No display found: running the headless autoplay demo (holdout --help for options)");
        useWindow = false;
        PlayDemoInstead(options);
    }

    const std::string profilePath =
        options.profilePath.empty() ? App::DefaultProfilePath() : options.profilePath;
    // The probe measures a new player: a profile in memory, never the user's own, and no analytics file.
    std::unique_ptr<Engine::KeyValueStore> store;
    // Stays null for an ordinary profile until the localization is loaded; the null then calls for
    // the file sink.
    std::unique_ptr<Engine::Analytics> analyticsSink;
    if (options.probe) {
#ifdef HOLDOUT_HAS_AUTOPLAY
        if (!App::PrepareProbeFolder(options.outDir, error)) {
            std::fprintf(stderr, "holdout: %s\n", error.c_str());
            return 2;
        }
#endif
        store = std::make_unique<Engine::MemoryKeyValueStore>();
        analyticsSink = std::make_unique<Engine::RecordingAnalytics>();
    } else {
        store = Engine::SqliteKeyValueStore::Open(profilePath);
        if (store == nullptr) {
            std::fprintf(stderr, "holdout: cannot open the profile %s\n", profilePath.c_str());
            return 1;
        }
    }
    if (options.dataDir.empty()) {
        // One search object serves both calls, so the message lists the folders of the search that
        // failed.
        const App::DataFolderSearch search = App::DataFolderSearch::Current();
        const std::optional<std::string> found = App::FindDataFolder(search);
        if (!found) {
            std::string tried;
            for (const std::string& folder : App::DataFolderCandidates(search)) {
                tried += "\n  " + folder;
            }
            std::fprintf(
                stderr,
                "holdout: the game data cannot be found; looked in:%s\ngive the folder with --data DIR\n",
                tried.c_str());
            return 3;
        }
        options.dataDir = *found;
    }
    const std::string dataDir = options.dataDir;
    log.Info("Game data: " + dataDir);
    // A bare file name such as game.db has an empty parent, which is replaced by "." below;
    // saves/game.db puts analytics.jsonl into saves.
    const std::filesystem::path profileDir = std::filesystem::path(profilePath).parent_path();

    Engine::SystemWallClock clock;
    Engine::Localization localization;
    if (!localization.LoadFolder(dataDir + "/localization")) {
        std::fprintf(stderr, "holdout: the localization data in %s/localization cannot be read\n",
                     dataDir.c_str());
        return 3;
    }
    localization.Attach(store.get(), std::string(Game::LanguageKey));
    if (analyticsSink == nullptr) {
        analyticsSink = std::make_unique<Engine::LocalAnalyticsSink>(
            ((profileDir.empty() ? std::filesystem::path(".") : profileDir) / "analytics.jsonl").string());
    }
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;

    // seedGiven decides, not the value, so an explicit 0 is kept. Otherwise the clock's whole
    // seconds are used, and two starts within one second share a seed.
    const uint32_t seed = options.seedGiven ? options.seed : static_cast<uint32_t>(std::time(nullptr));
    // The platform gets plain pointers while main keeps ownership. Locals are destroyed in reverse
    // order, so the services declared above it outlive it.
    Engine::Platform platform(
        {&log, store.get(), &clock, &localization, analyticsSink.get(), &audio, &haptics}, seed);
    try {
        Game::RegisterScenes(platform, dataDir);
    } catch (const Game::DataError& e) {
        std::fprintf(stderr, "holdout: bad game data: %s\n", e.what());
        return 3;
    }
    platform.LoadScene(Game::LoadingSceneName);

    App::InstallStopSignals();
    int status = 0;
    // One branch runs, and their order is the precedence: window, probe, autoplay, plain headless.
    if (useWindow) {
#ifdef HOLDOUT_DESKTOP
        status = App::RunDesktop(options, platform);
#endif
    } else if (options.probe) {
#ifdef HOLDOUT_HAS_AUTOPLAY
        status = App::RunProbe(options, platform);
#else
        // Only the status is set, so the checkpoint at the end still happens.
        std::fprintf(stderr, "holdout: this build has no autoplay bot\n");
        status = 2;
#endif
    } else if (options.autoplay) {
#ifdef HOLDOUT_HAS_AUTOPLAY
        status = App::RunAutoplay(options, platform);
        if (options.demo) {
#ifdef HOLDOUT_DESKTOP
            std::puts("That was the headless demo: no display was found. To play in a window, start holdout "
                      "where DISPLAY or WAYLAND_DISPLAY is set (holdout --help lists the options).");
#else
            std::puts("That was the headless demo: this build has no window. To play in one, build with "
                      "HOLDOUT_BUILD_DESKTOP=ON and start holdout where a display is.");
#endif
        }
#else
        std::fprintf(stderr, "holdout: this build has no autoplay bot\n");
        status = 2;
#endif
    } else {
        status = App::RunHeadless(options, platform);
    }
    // Reached whatever status the host returned; the early returns above leave without it.
    store->Checkpoint();
    return status;
}
