#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
class KeyValueStore;
class RecordingAnalytics;
class Scene;
class Platform;
} // namespace Engine

namespace Game {
class GameController;
}

namespace Game::Testing {

struct WorldOptions {
    uint32_t seed = 1;
    std::string now = "2026-01-15 12:00:00";
    // Pre-seeds the in-memory store: integers and texts by key.
    std::map<std::string, std::variant<int, std::string>> profile;
};

// The real game over an in-memory store, a fixed clock, recorded analytics and silent audio and haptics.
// Scenario tests load a scene, step frames of 1/60 s of real time and read what the game shows and stores.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scenes: each load switches at once and runs the new scene's first frame.
    void LoadLoadingScene();
    void LoadMain();

    // Time: game time (scaled; throws when the clock stays stopped too long) or real time.
    void Advance(double gameSeconds);
    void AdvanceRealtime(double seconds);
    // Steps frames until the scene of that name is current; gives the real time it took. Throws past the
    // limit.
    double AdvanceUntilScene(const std::string& sceneName, double maxSeconds);
    void StepFrames(int n);
    void SetNow(const std::string& localDateTime);

    Engine::KeyValueStore& Store();
    Engine::Scene& Scene();
    Engine::Platform& Platform();
    Game::GameController& Game();
    Engine::RecordingAnalytics& Analytics();
    std::vector<std::string> AnalyticsEvents() const;
    std::vector<std::string> ErrorLines() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Game::Testing
