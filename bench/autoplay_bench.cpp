// The autoplay bot over 50 waves with frames of 1/60 s, on the real SQLite profile store in a temp file,
// twice from a fresh profile: at game speed 1 and at the fastest speed the bot itself sets when it plays
// (x5). Prints the simulated seconds, the wall seconds and their ratio for each; the last line holds both.
// HOLDOUT_AUTOPLAY_WAVES=<n> plays fewer waves, e.g. for a profile under callgrind.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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

namespace {

constexpr int DefaultWaves = 50;

struct Session {
    App::AutoplayStats stats;
    double simulated = 0; // game seconds played
    double ratio = 0;     // simulated seconds per wall second
    size_t errors = 0;
};

int WavesToPlay() {
    const char* text = std::getenv("HOLDOUT_AUTOPLAY_WAVES");
    if (text == nullptr || *text == '\0') {
        return DefaultWaves;
    }
    char* end = nullptr;
    const long waves = std::strtol(text, &end, 10);
    if (*end != '\0' || waves < 1 || waves > 100000) {
        std::fprintf(stderr, "HOLDOUT_AUTOPLAY_WAVES=%s is not a wave count from 1 to 100000; playing %d\n",
                     text, DefaultWaves);
        return DefaultWaves;
    }
    return static_cast<int>(waves);
}

// One bot session on a profile of its own, removed afterwards. Empty when the store cannot be opened.
std::optional<Session> Play(int waves, bool fastestSpeed, const char* tag) {
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() /
                             ("holdout_autoplay_bench_" + std::to_string(::getpid()) + "_" + tag + ".db");
    std::optional<Session> session;
    {
        auto store = Engine::SqliteKeyValueStore::Open(profile.string());
        if (store == nullptr) {
            std::fprintf(stderr, "cannot open %s\n", profile.c_str());
            return session;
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
        session = Session{};
        session->stats = App::PlayAutoplay(platform, std::nullopt, waves, nullptr, fastestSpeed);
        // At x1 every frame is 1/60 s of play, menus included, as this benchmark always counted. At x5 the
        // battle's own clock says how much game went by: five frames' time per frame in a battle.
        session->simulated =
            fastestSpeed ? session->stats.gameSeconds : static_cast<double>(session->stats.frames) / 60.0;
        session->ratio = session->simulated / session->stats.wallSeconds;
        session->errors = log.ErrorLines().size();
    }
    fs::remove(profile);
    fs::remove(profile.string() + "-wal");
    fs::remove(profile.string() + "-shm");
    return session;
}

} // namespace

int main() {
    const int waves = WavesToPlay();
    const std::optional<Session> normal = Play(waves, false, "x1");
    if (!normal) {
        return 1;
    }
    std::printf("%s\n", App::AutoplaySummary(normal->stats).c_str());
    std::printf("autoplay: %d waves, %.0f s simulated at game speed 1 in %.3f s wall: %.0fx real time, "
                "%.2f us a frame, %zu error lines\n",
                normal->stats.waves, normal->simulated, normal->stats.wallSeconds, normal->ratio,
                1e6 * normal->stats.wallSeconds / static_cast<double>(normal->stats.frames), normal->errors);
    std::fflush(stdout);
    const std::optional<Session> fastest = Play(waves, true, "x5");
    if (!fastest) {
        return 1;
    }
    std::printf("%s\n", App::AutoplaySummary(fastest->stats).c_str());
    std::printf(
        "autoplay: %d waves at game speed 1: %.0fx real time; at the bot's speed x5: %.0f s simulated "
        "in %.3f s wall: %.0fx real time, %.2f us a frame; %zu error lines\n",
        normal->stats.waves, normal->ratio, fastest->simulated, fastest->stats.wallSeconds, fastest->ratio,
        1e6 * fastest->stats.wallSeconds / static_cast<double>(fastest->stats.frames),
        normal->errors + fastest->errors);
    return normal->ratio >= 1000 && fastest->ratio >= 1000 ? 0 : 1;
}
