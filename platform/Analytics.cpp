#include "platform/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace Engine {

namespace {

std::string LocalTimeText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, n);
}

// Hands every waiting callback its answer. Callbacks may ask again: those requests wait for the next poll.
void Deliver(std::vector<std::function<void(DependencyStatus)>>& pending, DependencyStatus status) {
    if (pending.empty()) {
        return;
    }
    auto ready = std::move(pending);
    pending.clear();
    for (auto& done : ready) {
        done(status);
    }
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

LocalAnalyticsSink::LocalAnalyticsSink(std::string path) : _path(std::move(path)) {}

void LocalAnalyticsSink::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (done) {
        _pending.push_back(std::move(done));
    }
}

void LocalAnalyticsSink::LogEvent(std::string_view name) {
    nlohmann::ordered_json line;
    line["time"] = LocalTimeText();
    line["event"] = std::string(name);
    // A name with broken UTF-8 still makes a valid line rather than throwing out of the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Events are rare (a handful per level): opening per line keeps nothing open and each line complete.
    std::FILE* file = std::fopen(_path.c_str(), "a");
    bool written = false;
    if (file != nullptr) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written && !_failureLogged) {
        _failureLogged = true;
        Log::Current().Errorf("Analytics events cannot be written to {}", _path);
    }
}

void LocalAnalyticsSink::Poll() {
    Deliver(_pending, DependencyStatus::Available);
}

void RecordingAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (done) {
        _pending.push_back(std::move(done));
    }
}

void RecordingAnalytics::Poll() {
    Deliver(_pending, _status);
}

} // namespace Engine
