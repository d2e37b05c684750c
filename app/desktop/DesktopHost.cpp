/*
 * Runs the game in an SDL window with OpenGL until the player quits, a stop is asked for or the
 * frame limit is reached. Setup goes from environment variables to SDL, window, context, renderers
 * and devices, and each step relies on the ones before it. Each pass of the loop then hands out
 * input, advances the game, draws the scene and the interface over it, syncs the sound and swaps.
 * Clean-up rests on destruction order: objects declared later go first, so what uses SDL or the
 * context must be declared after the window holder.
 */
#include "app/desktop/DesktopHost.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <fmt/format.h>

#include "app/desktop/AudioDevice.h"
#include "app/desktop/ControllerHaptics.h"
#include "app/desktop/FocusInput.h"
#include "app/desktop/FrameFences.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/GameShortcuts.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/WidgetRenderer.h"
#include "app/desktop/WidgetTree.h"
#include "app/headless/HeadlessHost.h"
#include "game/scene/Scenes.h"
#include "game/ui/FPSDisplay.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace App {

namespace {

constexpr double MaxFrameSeconds = 0.1;          // a stall (a dragged window) must not leap the game ahead
constexpr double CaptureFrameSeconds = 1.0 / 60; // screenshots step like the headless host
constexpr double FpsReportSeconds = 5;
constexpr int StartBattleAfterFrames = 30; // let the menu settle before pressing play

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// Gives the first enabled camera in object order, or null when the scene has none.
const Engine::Camera* LiveCamera(const Engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (auto* camera = object->GetComponent<Engine::Camera>();
            camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

// Shows or hides the scene's frame-rate label, if it has one.
void ShowFps(const Engine::Scene& scene, bool shown) {
    for (const auto& object : scene.Objects()) {
        if (auto* fps = object->GetComponent<Game::FPSDisplay>()) {
            fps->SetShown(shown);
        }
    }
}

// Owns SDL and the window for the length of the run.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before its window, and SDL itself last. The null checks let this run after
    // a start that failed halfway, so the early returns in RunDesktop need no clean-up of their
    // own.
    ~Window() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

// Swaps the desktop's devices into the platform and puts the old ones back on the way out, before the
// devices die.
struct DeviceSwap {
    Engine::Platform& platform;
    Engine::AudioOutput& audio;
    Engine::Haptics& haptics;
    // The references were taken before the swap, so they name the devices that were in place when
    // the run began.
    ~DeviceSwap() {
        platform.SetAudio(&audio);
        platform.SetHaptics(&haptics);
    }
};

// Opens every game controller that comes along, so its buttons and stick reach the event queue, and
// closes it when it goes. Must be destroyed before SDL quits.
class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() {
        for (SDL_GameController* pad : _pads) {
            SDL_GameControllerClose(pad);
        }
    }
    void HandleEvent(const SDL_Event& event) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            // When a controller is added, which is a device index, the kind of number the open
            // call takes. When one is removed it is an instance id, so the branch below compares
            // it with each open controller's id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                _pads.push_back(pad);
            }
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            for (auto it = _pads.begin(); it != _pads.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    _pads.erase(it);
                    // The erase has made the iterator invalid, so the loop must end here.
                    break;
                }
            }
        }
    }

private:
    std::vector<SDL_GameController*> _pads;
};

} // namespace

// Returns 1 when SDL, the window, the context or a renderer cannot start, or when the screenshot
// fails; otherwise 0. The calling thread stays in here for the whole run.
int RunDesktop(const HostOptions& options, Engine::Platform& platform) {
    Engine::Log& log = platform.GetLog();
    const bool capture = !options.screenshotPath.empty();
    // Has to be settled before SDL_Init, which reads the variable when it chooses the video
    // driver.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        // No display at all: render off screen (software GL), which is what screenshots need.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (!Set("LP_NUM_THREADS")) {
        // Software GL starts a rasterizer thread per machine core even when this process may use
        // only a few; more threads than usable cores only fight over them.
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        // The affinity mask counts the cores this process may run on: held to 4 cores of a 64-core
        // machine, it gives 4 threads. The variable must be in place before the context is
        // created, when the software rasterizer starts up. If the mask cannot be read, the
        // rasterizer keeps its own choice.
        if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0) {
            setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&cpus)).c_str(), 0);
        }
    }
    // The host's own SIGINT/SIGTERM handlers stay in charge.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Declared ahead of everything that uses SDL, so it is destroyed last.
    Window sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log.Error(fmt::format("Cannot start SDL video: {}", SDL_GetError()));
        return 1;
    }
    // These attributes are requests for the next window and context, so they must be set before
    // either is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    sdl.window = SDL_CreateWindow("Holdout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (sdl.window == nullptr) {
        log.Error(fmt::format("Cannot open the window: {}", SDL_GetError()));
        return 1;
    }
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (sdl.context == nullptr) {
        log.Error(fmt::format("Cannot create an OpenGL 3.3 context: {}", SDL_GetError()));
        return 1;
    }
    SDL_GL_MakeCurrent(sdl.window, sdl.context);
    // Measuring or capturing runs unthrottled; play follows the display, or the pacer when the display
    // does not hold the swap.
    const bool unthrottled = capture || options.showFps;
    // An off-screen surface has no display to wait for, whatever the swap interval says.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const bool offscreen = driver == "offscreen" || driver == "dummy";
    // True only when the swap can be expected to wait for the display: vsync was wanted, SDL
    // accepted the interval and a real screen is behind the window. The interval call stands first
    // so that it is made in every case, also to switch waiting off for unthrottled runs.
    const bool swapMayWait = SDL_GL_SetSwapInterval(unthrottled ? 0 : 1) == 0 && !unthrottled && !offscreen;
    SDL_DisplayMode mode{};
    // An unknown refresh rate is passed on as 0.
    const int hertz = SDL_GetWindowDisplayMode(sdl.window, &mode) == 0 ? mode.refresh_rate : 0;
    FramePacer pacer(FramePacer::RefreshOf(hertz), swapMayWait, FramePacer::Clock::now());
    bool pacingSaid = false;
    FrameFences fences;

    SceneRenderer scene3d;
    WidgetRenderer widgets;
    std::string error;
    // The renderers start only now because they need the context to be current.
    if (!scene3d.Initialize(error)) {
        log.Error(fmt::format("The scene renderer cannot start: {}", error));
        return 1;
    }
    const std::string dataDir = options.dataDir.empty() ? Game::DefaultDataDir() : options.dataDir;
    if (!widgets.Initialize(sdl.window, sdl.context, dataDir, error)) {
        log.Error(fmt::format("The widget renderer cannot start: {}", error));
        return 1;
    }
    AudioDevice audio;
    // The result is not needed: a failed open has been logged by the device, and the run goes on
    // without sound.
    audio.Open();
    ControllerHaptics haptics;
    // Takes hold of the old devices before the two calls below replace them. Being declared after
    // audio and haptics, it is destroyed before them, so the platform is never left pointing at a
    // dead device.
    DeviceSwap restore{platform, platform.Audio(), platform.GetHaptics()};
    platform.SetAudio(&audio);
    platform.SetHaptics(&haptics);

    Gamepads pads;
    FocusInput focus;
    WidgetTree tree;
    const Engine::Scene* lastScene = nullptr;
    int64_t lastSceneFrame = -1;
    // Starts out true when no battle was asked for, which turns off the check in the loop.
    bool battleStarted = !options.startBattle;
    int mainFrames = 0;
    bool fullscreen = options.fullscreen;
    bool fpsShown = options.showFps;
    int64_t frame = 0;
    int status = 0;
    Uint64 previous = SDL_GetPerformanceCounter();
    const Uint64 firstCounter = previous;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    double fpsClock = 0;
    int fpsFrames = 0;
    bool running = true;
    const auto started = FramePacer::Clock::now();

    // The frame limit and a quit event only clear the flag, so the pass in which they happen is
    // still finished.
    while (running && !platform.QuitRequested() && !StopRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - previous) / ticks;
        previous = now;
        // After a stall of 2 seconds the game moves on by 0.1 seconds only. A capture uses a fixed
        // step, so the same frame number means the same game time however slow the drawing is.
        const double dt = capture ? CaptureFrameSeconds : std::min(measured, MaxFrameSeconds);

        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(sdl.window, &windowW, &windowH);
        const Engine::Vector2 windowSize{static_cast<float>(windowW), static_cast<float>(windowH)};
        Engine::Scene* scene = platform.CurrentScene();

        const double seconds = static_cast<double>(now - firstCounter) / ticks;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // These three see every event, even one that the focus handling then takes for itself;
            // a controller being unplugged must not be missed.
            widgets.ProcessEvent(event);
            haptics.HandleEvent(event);
            pads.HandleEvent(event);
            // An event used for moving the focus goes no further, so one key press does not act
            // twice.
            if (scene != nullptr && focus.HandleEvent(event, *scene, seconds)) {
                continue;
            }
            switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; without this, holding F11 would flip the window back
                // and forth.
                if (event.key.repeat != 0) {
                    break;
                }
                if (event.key.keysym.sym == SDLK_F11) {
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(sdl.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                } else if (scene != nullptr && event.key.keysym.sym == SDLK_F3) {
                    fpsShown = !fpsShown;
                    ShowFps(*scene, fpsShown);
                } else if (scene != nullptr && event.key.keysym.sym == SDLK_SPACE) {
                    GameShortcuts::CycleSpeed(*scene);
                } else if (scene != nullptr && event.key.keysym.sym == SDLK_ESCAPE) {
                    GameShortcuts::Escape(*scene);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && scene != nullptr) {
                    const Engine::Vector2 p{static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y)};
                    // The tree still holds the layout built in the previous pass, which is what
                    // the player saw when pressing. Mouse positions and windowSize are both in
                    // window units, not pixels, so they match here and in the tap below.
                    if (tree.PointerDown(p) == WidgetTree::Press::Nothing) {
                        // Nothing of the interface there: the tap goes into the 3D scene.
                        if (const Engine::Camera* camera = LiveCamera(*scene)) {
                            scene->GetPhysics().Tap(*camera, p, windowSize);
                        }
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts as a drag only while the left button is down; plain hovering is
                // not passed on.
                if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
                    tree.PointerDrag(
                        {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    tree.PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // Natural scrolling reports its notches reversed.
                const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                      : event.wheel.preciseY;
                tree.Wheel({static_cast<float>(x), static_cast<float>(y)}, notches);
                break;
            }
            default:
                break;
            }
        }

        platform.Frame(dt);
        ++frame;
        // Read again because the scene can change during the frame, and the pointer from before
        // the events would then be stale.
        scene = platform.CurrentScene();
        // The counter comes last in the condition, so it grows only in main-scene frames while a
        // battle is still wanted. The first attempt falls on frame 31 of these, and if StartBattle
        // reports false it is tried again on the next frame.
        if (scene != nullptr && !battleStarted && scene->Name() == Game::MainSceneName &&
            ++mainFrames > StartBattleAfterFrames) {
            battleStarted = GameShortcuts::StartBattle(*scene);
        }

        int drawW = 0;
        int drawH = 0;
        // On a high-density display the drawable is larger than the window: at a scale of 2, a
        // 540x960 window has 1080x1920 pixels. Drawing and the screenshot use this size, while
        // input and layout keep to window units.
        SDL_GL_GetDrawableSize(sdl.window, &drawW, &drawH);
        if (scene != nullptr) {
            const int64_t sceneFrame = scene->GetTime().FrameCount();
            // The pointer alone is not enough, because a new scene may be allocated at the address
            // of the old one. A frame count that has gone backwards gives such a scene away.
            if (scene != lastScene || sceneFrame < lastSceneFrame) {
                scene3d.Reset();
                // The label belongs to the scene, so the player's choice has to be applied again
                // to each new one.
                ShowFps(*scene, fpsShown);
            }
            lastScene = scene;
            lastSceneFrame = sceneFrame;
            scene3d.Render(*scene, drawW, drawH);
            // Comes before the tree is built, because the build needs the owner of the focus ring
            // as it stands in this frame.
            focus.Update(*scene, seconds);
            const Engine::Component* ring = focus.Ring();
            tree.Build(*scene, windowSize, ring != nullptr ? &ring->Owner() : nullptr);
            audio.Sync(*scene);
        }
        // Drawn after the 3D scene so that the interface lies on top. It also runs when there is
        // no scene, with the tree as last built.
        widgets.Render(tree);

        // The picture is taken before the swap, since the contents of the back buffer are
        // undefined after it. With --frames 1 the first frame is captured and the loop ends after
        // this pass.
        if (options.frames && frame >= *options.frames) {
            if (capture) {
                if (Screenshot::Capture(options.screenshotPath, drawW, drawH, error)) {
                    log.Info(
                        fmt::format("Screenshot of frame {} written to {}", frame, options.screenshotPath));
                } else {
                    log.Error(fmt::format("Screenshot failed: {}", error));
                    status = 1;
                }
            }
            running = false;
        }
        SDL_GL_SwapWindow(sdl.window);
        fences.AfterSwap();
        // Unthrottled runs skip the sleep, so a frame-rate measurement shows what the machine can
        // do rather than the pacer's rate.
        if (!unthrottled) {
            std::this_thread::sleep_until(pacer.NextFrameStart(FramePacer::Clock::now()));
            // Pacing can begin during the run, so it is looked for after every frame, but the log
            // says it only once.
            if (pacer.Pacing() && !pacingSaid) {
                pacingSaid = true;
                log.Info(fmt::format("The display does not hold the frames (no vsync): the host paces them "
                                     "at {:.0f} a second",
                                     1.0 / std::chrono::duration<double>(pacer.Refresh()).count()));
            }
        }

        // Uses the measured time, not the capped step, so stalls count fully in the reported rate.
        // For example, 300 frames over 5 seconds are logged as 60.0, and then both counters start
        // again from zero.
        fpsClock += measured;
        ++fpsFrames;
        if (options.showFps && fpsClock >= FpsReportSeconds) {
            log.Info(fmt::format("fps: {:.1f} ({} draw calls, {} instances, {}x{})", fpsFrames / fpsClock,
                                 scene3d.DrawCalls(), scene3d.Instances(), drawW, drawH));
            fpsClock = 0;
            fpsFrames = 0;
        }
    }
    const double seconds = std::chrono::duration<double>(FramePacer::Clock::now() - started).count();
    log.Info(fmt::format("desktop: stopped after {} frames in {:.1f} s ({:.0f} a second)", frame, seconds,
                         seconds > 0 ? static_cast<double>(frame) / seconds : 0.0));
    // Only a failed screenshot has changed this from 0; a normal quit and an asked-for stop both
    // count as success.
    return status;
}

} // namespace App
