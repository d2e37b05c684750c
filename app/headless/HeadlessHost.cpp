/*
 * Steps the platform one fixed frame at a time until a stop signal, a quit request or the frame
 * limit ends the loop. All three are tested between frames, so a frame once begun runs to its end.
 */
#include "headless/HeadlessHost.h"

#include <csignal>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace App {

namespace {
// The handler does no more than set this, since little else is allowed inside a signal.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int /*signal*/) {
    g_stop = 1;
}

constexpr double FrameSeconds = 1.0 / 60.0; // the headless host's fixed step
} // namespace

bool StopRequested() {
    return g_stop != 0;
}

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int RunHeadless(const HostOptions& options, Engine::Platform& platform) {
    int64_t frame = 0;
    while (!StopRequested() && !platform.QuitRequested() && (!options.frames || frame < *options.frames)) {
        platform.Frame(FrameSeconds);
        ++frame;
    }
    const Engine::Scene* scene = platform.CurrentScene();
    platform.GetLog().Infof("headless: stopped after {} frames in scene {}", frame,
                            scene != nullptr ? scene->Name() : std::string("(none)"));
    return 0;
}

} // namespace App
