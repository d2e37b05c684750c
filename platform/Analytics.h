#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
std::string_view DependencyStatusName(DependencyStatus status);

// The analytics SDK as the game sees it: an asynchronous dependency check and events logged by name.
class Analytics {
public:
    virtual ~Analytics() = default;
    // Completes later (on the main thread, through Poll) with the status of the SDK's dependencies.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    // Delivers finished checks; the host calls it once per frame.
    virtual void Poll() {}
};

// Appends one JSON line per event ({"time":"…","event":"…"}, local time) to a file beside the profile.
// Each line is on disk when LogEvent returns; a file that cannot be written logs one error and the game
// goes on. Its dependencies are always available.
class LocalAnalyticsSink : public Analytics {
public:
    explicit LocalAnalyticsSink(std::string path);
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name) override;
    void Poll() override;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    std::vector<std::function<void(DependencyStatus)>> _pending;
    bool _failureLogged = false;
};

// Keeps event names in memory for tests; the dependency check answers on the next Poll with the status
// chosen at that moment.
class RecordingAnalytics : public Analytics {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name) override { _events.emplace_back(name); }
    void Poll() override;
    void SetStatus(DependencyStatus status) { _status = status; }
    const std::vector<std::string>& Events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    DependencyStatus _status = DependencyStatus::Available;
    std::vector<std::string> _events;
    std::vector<std::function<void(DependencyStatus)>> _pending;
};

} // namespace Engine
