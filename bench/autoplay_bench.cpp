// The autoplay bot over 50 waves at game speed 1 with frames of 1/60 s, on the real SQLite profile
// store in a temp file: prints the simulated seconds, the wall seconds and their ratio.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/headless/Autoplay.h"
#include "game/scene/Scenes.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/FixedWallClock.h"
#include "platform/Haptics.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

int main() {
    namespace fs = std::filesystem;
    const fs::path profile =
        fs::temp_directory_path() / ("holdout_autoplay_bench_" + std::to_string(::getpid()) + ".db");
    constexpr int Waves = 50;
    double ratio = 0;
    {
        auto store = Engine::SqliteKeyValueStore::Open(profile.string());
        if (store == nullptr) {
            std::fprintf(stderr, "cannot open %s\n", profile.c_str());
            return 1;
        }
        Engine::Log log;
        log.SetEcho(false);
        Engine::ScopedLog scope(log);
        Engine::FixedWallClock clock;
        Engine::Localization localization;
        localization.LoadFolder(Game::DefaultDataDir() + "/localization");
        Engine::RecordingAnalytics analytics;
        Engine::SilentAudio audio;
        Engine::SilentHaptics haptics;
        Engine::Platform platform({&log, store.get(), &clock, &localization, &analytics, &audio, &haptics},
                                  1);
        Game::RegisterScenes(platform, Game::DefaultDataDir());
        platform.LoadScene(Game::LoadingSceneName);
        const App::AutoplayStats stats = App::PlayAutoplay(platform, std::nullopt, Waves, nullptr, false);
        const double simulated = static_cast<double>(stats.frames) / 60.0;
        ratio = simulated / stats.wallSeconds;
        std::printf("%s\n", App::AutoplaySummary(stats).c_str());
        std::printf("autoplay: %d waves, %.0f s simulated at game speed 1 in %.3f s wall: %.0fx real time, "
                    "%zu error lines\n",
                    stats.waves, simulated, stats.wallSeconds, ratio, log.ErrorLines().size());
    }
    fs::remove(profile);
    fs::remove(profile.string() + "-wal");
    fs::remove(profile.string() + "-shm");
    return ratio >= 1000 ? 0 : 1;
}
