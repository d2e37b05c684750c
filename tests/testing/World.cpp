/*
 * Runs the real game headless for scenario tests, wiring a platform to in-memory, fixed, recording
 * or silent services. The constructor fills the store and clock first, then builds the platform
 * over them and registers the scenes. A test then loads a scene and moves time on; the waiting and
 * advancing methods all go through StepFrames, which runs the platform in equal frames. The
 * accessors expose the same service objects that the platform uses, so tests read the state
 * directly.
 */
#include "World.h"

#include <stdexcept>

#include "game/flow/GameController.h"
#include "game/scene/Scenes.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/DateTime.h"
#include "platform/FixedWallClock.h"
#include "platform/Haptics.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace Game::Testing {

namespace {
constexpr double kFrame = 1.0 / 60.0;
// A clock stopped for this long means a test waits for something that cannot happen.
constexpr int kMaxStoppedFrames = 60 * 60 * 10;

Engine::DateTime ParseNow(const std::string& text) {
    auto moment = Engine::DateTime::Parse(text);
    if (!moment) {
        throw std::invalid_argument("not a date and time: " + text);
    }
    return *moment;
}
} // namespace

// Members are destroyed in reverse order, so the platform goes before the services it was given
// pointers to, and the scope before its log. Keep platform last.
struct World::Impl {
    Engine::Log log;
    std::unique_ptr<Engine::ScopedLog> scope;
    Engine::MemoryKeyValueStore store;
    Engine::FixedWallClock clock;
    Engine::RecordingAnalytics analytics;
    Engine::Localization localization;
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;
    std::unique_ptr<Engine::Platform> platform;
};

World::World(WorldOptions options) : _impl(std::make_unique<Impl>()) {
    Impl& w = *_impl;
    w.log.SetEcho(false);
    w.scope = std::make_unique<Engine::ScopedLog>(w.log);
    w.clock.Set(ParseNow(options.now));
    // Seeded before localization attaches and before the platform exists, so anything they read
    // from the store already has the test's values.
    for (const auto& [key, value] : options.profile) {
        if (const int* i = std::get_if<int>(&value)) {
            w.store.SetInt(key, *i);
        } else {
            w.store.SetString(key, std::get<std::string>(value));
        }
    }
    w.localization.LoadFolder(DefaultDataDir() + "/localization");
    w.localization.Attach(&w.store, std::string(LanguageKey)); // as the game's host does
    Engine::Platform::Services services;
    services.log = &w.log;
    services.store = &w.store;
    services.clock = &w.clock;
    services.localization = &w.localization;
    services.analytics = &w.analytics;
    services.audio = &w.audio;
    services.haptics = &w.haptics;
    w.platform = std::make_unique<Engine::Platform>(services, options.seed);
    RegisterScenes(*w.platform, DefaultDataDir());
}

// Defined here because unique_ptr needs the complete Impl to delete it.
World::~World() = default;

void World::LoadLoadingScene() {
    _impl->platform->LoadScene(LoadingSceneName);
    StepFrames(1);
}

void World::LoadMain() {
    _impl->platform->LoadScene(MainSceneName);
    StepFrames(1);
}

void World::StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        _impl->platform->Frame(kFrame);
    }
}

// Adds up each frame's length times the time scale: at scale 0.5, one game second takes 120
// frames. The small tolerance keeps rounding in the sum from costing an extra frame.
void World::Advance(double gameSeconds) {
    double passed = 0;
    int stopped = 0;
    while (passed + 1e-9 < gameSeconds) {
        // Read before the step, since the frame itself may change the scale or the scene.
        const float scale = Scene().GetTime().TimeScale();
        StepFrames(1);
        passed += kFrame * scale;
        // Only consecutive stopped frames count; one running frame starts the count again.
        stopped = scale == 0 ? stopped + 1 : 0;
        if (stopped > kMaxStoppedFrames) {
            throw std::runtime_error("the game clock stayed stopped while waiting for game time");
        }
    }
}

void World::AdvanceRealtime(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.005 s gives none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    StepFrames(frames);
}

// Returns 0 without stepping if the scene is already current. Having no scene yet counts as still
// waiting.
double World::AdvanceUntilScene(const std::string& sceneName, double maxSeconds) {
    double passed = 0;
    while (_impl->platform->CurrentScene() == nullptr || Scene().Name() != sceneName) {
        if (passed > maxSeconds) {
            throw std::runtime_error("the scene " + sceneName + " was not loaded in time");
        }
        StepFrames(1);
        passed += kFrame;
    }
    return passed;
}

void World::SetNow(const std::string& localDateTime) {
    // Text that does not parse throws before Set, leaving the clock as it was.
    _impl->clock.Set(ParseNow(localDateTime));
}

Engine::KeyValueStore& World::Store() {
    return _impl->store;
}

Engine::Scene& World::Scene() {
    Engine::Scene* scene = _impl->platform->CurrentScene();
    if (scene == nullptr) {
        throw std::logic_error("no scene is loaded");
    }
    return *scene;
}

Engine::Platform& World::Platform() {
    return *_impl->platform;
}

Game::GameController& World::Game() {
    // Comes from a static accessor, not from this World's own state.
    Game::GameController* controller = Game::GameController::Instance();
    if (controller == nullptr) {
        throw std::logic_error("the game scene is not loaded");
    }
    return *controller;
}

Engine::RecordingAnalytics& World::Analytics() {
    return _impl->analytics;
}

std::vector<std::string> World::AnalyticsEvents() const {
    return _impl->analytics.Events();
}

std::vector<std::string> World::ErrorLines() const {
    return _impl->log.ErrorLines();
}

} // namespace Game::Testing
