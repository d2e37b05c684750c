#include "platform/Platform.h"

#include <cctype>
#include <thread>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Scene.h"

extern char** environ;

namespace Engine {

Platform::Platform(Services services, uint32_t seed)
    : _services(services), _seed(seed), _urlOpener(OpenUrlWithDesktopOpener) {}

Platform::~Platform() {
    _scene.reset();
}

void Platform::RegisterScene(std::string name, SceneBuilder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool Platform::LoadScene(std::string_view name) {
    if (_builders.find(name) == _builders.end()) {
        GetLog().Errorf("Scene not found: {}", name);
        return false;
    }
    _pendingScene = std::string(name);
    if (_scene == nullptr) {
        SwitchScene();
    }
    return true;
}

void Platform::Frame(double realDeltaSeconds) {
    if (_scene != nullptr) {
        _scene->Frame(realDeltaSeconds);
    }
    if (_services.analytics != nullptr) {
        _services.analytics->Poll();
    }
    if (!_pendingScene.empty()) {
        SwitchScene();
    }
}

void Platform::SwitchScene() {
    const std::string name = std::move(_pendingScene);
    _pendingScene.clear();
    // The old scene is gone before the new one is built: only one scene exists at a time.
    _scene.reset();
    _scene = std::make_unique<Scene>(name, *this, _seed);
    _builders.find(name)->second(*_scene);
    _scene->Start();
}

namespace {
bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) {
        return false;
    }
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}
} // namespace

bool Platform::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        GetLog().Errorf("Refused to open a non-web address: {}", url);
        return false;
    }
    if (!_urlOpener) {
        return false;
    }
    return _urlOpener(std::string(url));
}

bool OpenUrlWithDesktopOpener(const std::string& url) {
    // No shell: the address is passed as one argument, so nothing in it can become a command.
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Current().Errorf("Could not start xdg-open for {}", url);
        return false;
    }
    // Reap it in the background so no zombie process is left; the opener returns quickly. (Polling once
    // right after the spawn would find it still running and never reap it.)
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace Engine
