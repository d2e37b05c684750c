#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"

namespace Engine {

class Analytics;
class AudioOutput;
class Haptics;
class KeyValueStore;
class Localization;
class Log;
class Scene;
class WallClock;

// The services a host provides to every scene: the store, the clock, localization, analytics, audio,
// haptics and the log, plus application services (scenes by name, quit, open a URL) and resources.
// The host owns the services; the platform only points at them.
class Platform {
public:
    struct Services {
        Log* log = nullptr;
        KeyValueStore* store = nullptr;
        WallClock* clock = nullptr;
        Localization* localization = nullptr;
        Analytics* analytics = nullptr;
        AudioOutput* audio = nullptr;
        Haptics* haptics = nullptr;
    };
    using SceneBuilder = std::function<void(Scene&)>;
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit Platform(Services services, uint32_t seed = 1);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Log& GetLog() const { return *_services.log; }
    KeyValueStore& Store() const { return *_services.store; }
    WallClock& Clock() const { return *_services.clock; }
    Localization& GetLocalization() const { return *_services.localization; }
    bool HasLocalization() const { return _services.localization != nullptr; }
    Analytics& GetAnalytics() const { return *_services.analytics; }
    AudioOutput& Audio() const { return *_services.audio; }
    Haptics& GetHaptics() const { return *_services.haptics; }
    Resources& GetResources() { return _resources; }
    // The service pointers themselves, for code that must work when a test leaves one out (null).
    const Services& GetServices() const { return _services; }
    uint32_t Seed() const { return _seed; }
    // A host with real devices swaps them in (the desktop front-end); they must outlive their use.
    void SetAudio(AudioOutput* audio) { _services.audio = audio; }
    void SetHaptics(Haptics* haptics) { _services.haptics = haptics; }

    // Scenes by name. LoadScene switches at the end of the current frame (at once when none runs).
    void RegisterScene(std::string name, SceneBuilder builder);
    bool LoadScene(std::string_view name);
    Scene* CurrentScene() const { return _scene.get(); }
    // One frame of the current scene with the real time that passed; performs a pending scene switch.
    void Frame(double realDeltaSeconds);

    // Application services.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Opens only http and https addresses, through the opener (never a shell); anything else is refused
    // and logged. The default opener starts xdg-open with the address as its one argument.
    bool OpenUrl(std::string_view url);
    void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }

private:
    void SwitchScene();

    Services _services;
    uint32_t _seed;
    Resources _resources;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::unique_ptr<Scene> _scene;
    std::string _pendingScene;
    bool _quitRequested = false;
    UrlOpener _urlOpener;
};

// Starts the desktop's opener (xdg-open) directly with the address as its only argument.
bool OpenUrlWithDesktopOpener(const std::string& url);

} // namespace Engine
