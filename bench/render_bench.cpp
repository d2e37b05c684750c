// Frames per second of the desktop front-end drawing a crowded battle: 540x960 off screen in software
// OpenGL (SDL's offscreen driver, llvmpipe), 300 or 1,000 zombies around the tower and up to 100 bullets
// in flight, seen from the battle pose. BM_BattleFrame is one whole frame as the desktop host runs it (game
// step, scene, widgets, swap, at most two frames in flight behind fences, as the host keeps them);
// BM_DrawOnly draws the same frozen field, to tell drawing from the game. The /merged runs have the scenery
// merged as the game does 10 s in, and report the draw calls and instances after the merge. Run it as the
// players' machines would: `taskset -c 0,1 ./build/release/bench/render_bench`.
// HOLDOUT_RENDER_BENCH_SHOT=PATH also writes the last frame drawn as a PNG. `cpu_ms` is the processor time
// of all the process's threads a frame, steadier than the wall time on a loaded machine.

#include <algorithm>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>
#include <string>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "app/desktop/FrameFences.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/WidgetRenderer.h"
#include "app/desktop/WidgetTree.h"
#include "game/ui/CameraController.h"
#include "platform/Visual.h"
#include "CrowdedBattle.h"

namespace {

// Processor time of the whole process (the game's thread and the rasterizer's), in milliseconds: on a
// loaded machine the wall time of a frame moves with the other work, this far less.
double ProcessMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](timeval t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

constexpr int Width = 540;
constexpr int Height = 960;

// The window and GL context, as the desktop host makes them.
struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Display() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0) {
            // One rasterizer thread per usable core, as the desktop host asks for.
            setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&cpus)).c_str(), 0);
        }
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("Holdout bench", 0, 0, Width, Height, SDL_WINDOW_OPENGL);
        if (window != nullptr) {
            context = SDL_GL_CreateContext(window);
        }
        if (context != nullptr) {
            SDL_GL_MakeCurrent(window, context);
            SDL_GL_SetSwapInterval(0);
        }
    }
    ~Display() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

// The game scene in a battle with the crowd placed around the tower, and the front-end that draws it.
struct CrowdedBattle {
    Bench::CrowdedBattle game;
    Display display;
    App::SceneRenderer scene3d;
    App::WidgetRenderer widgets;
    App::WidgetTree tree;
    App::FrameFences fences; // destroyed before the display's context
    std::string error;

    CrowdedBattle(bool merged, int zombies) : game("render_bench", zombies) {
        if (display.context == nullptr) {
            error = std::string("no GL 3.3 context: ") + SDL_GetError();
        } else if (!scene3d.Initialize(error) ||
                   !widgets.Initialize(display.window, display.context, game.data.string(), error)) {
            error = "the front-end cannot start: " + error;
        } else {
            game.StartCrowd(6.0f);
            // Half a second in: the first bullets fly, the crowd has not yet closed on the tower.
            for (int i = 0; i < 30; ++i) {
                Step();
            }
            // The battle as the player sees it once the camera's glide has ended.
            Engine::Scene& scene = *game.platform->CurrentScene();
            scene.FindComponent<Game::CameraController>()->SetMenuPos();
            const Engine::Transform& battlePose = scene.Find("CameraGamePos")->GetTransform();
            Engine::Transform& lens = *Bench::CrowdedBattle::Controller().CameraTransform();
            lens.SetPosition(battlePose.Position());
            lens.SetRotation(battlePose.Rotation());
            if (merged) {
                for (Engine::StaticBatch* batch : scene.FindComponents<Engine::StaticBatch>()) {
                    batch->Combine();
                }
            }
        }
    }

    void Step() { game.Step(); }

    // One frame of drawing.
    void Draw() {
        Engine::Scene& scene = *game.platform->CurrentScene();
        scene3d.Render(scene, Width, Height);
        tree.Build(scene, {static_cast<float>(Width), static_cast<float>(Height)});
        widgets.Render(tree);
    }

    // Software GL rasterizes on its own threads while the next frame is stepped and set up; the fences
    // keep it at most two frames behind, as the desktop host does.
    void Present() {
        SDL_GL_SwapWindow(display.window);
        fences.AfterSwap();
    }

    void Finish(benchmark::State& state, double loopStartMs) {
        // Before the screenshot, which is no frame of the loop.
        const double cpuMs = ProcessMilliseconds() - loopStartMs;
        if (const char* shot = std::getenv("HOLDOUT_RENDER_BENCH_SHOT")) {
            Draw();
            std::string failure;
            if (!App::Screenshot::Capture(shot, Width, Height, failure)) {
                state.SkipWithError(failure.c_str());
            }
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] =
            cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["zombies"] =
            static_cast<double>(Bench::CrowdedBattle::Pools().GetActiveZombies().size());
        state.counters["draws"] = scene3d.DrawCalls();
        state.counters["widget_draws"] = widgets.DrawCalls();
        state.counters["instances"] = static_cast<double>(scene3d.Instances());
        if (Bench::CrowdedBattle::Controller().GameState() != Game::GameState::Play) {
            state.SkipWithError("the survivor died during the benchmark");
        }
    }
};

// Both benchmarks draw each crowd with and without the merged scenery, in milliseconds of wall time; three
// seconds a run, unless the iterations are fixed from outside (HOLDOUT_BENCH_ITERATIONS, e.g. for `perf
// stat` at N and 2N frames), which a set minimum time would refuse.
void EveryCrowd(benchmark::internal::Benchmark* benchmark) {
    if (std::getenv("HOLDOUT_BENCH_ITERATIONS") == nullptr) {
        benchmark->MinTime(3);
    }
    benchmark->ArgNames({"merged", "zombies"})
        ->Args({0, 300})
        ->Args({1, 300})
        ->Args({0, 1000})
        ->Args({1, 1000})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void BM_BattleFrame(benchmark::State& state) {
    CrowdedBattle battle(state.range(0) != 0, static_cast<int>(state.range(1)));
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    const double loopStartMs = ProcessMilliseconds();
    for (auto _ : state) {
        battle.Step();
        battle.Draw();
        battle.Present();
    }
    battle.Finish(state, loopStartMs);
    if (state.range(0) != 0) { // scripts/bench.sh compares the merged scenery with the unmerged
        state.SetLabel("baseline=BM_BattleFrame/merged:0/zombies:" + std::to_string(state.range(1)));
    }
}
BENCHMARK(BM_BattleFrame)->Apply(EveryCrowd);

void BM_DrawOnly(benchmark::State& state) {
    CrowdedBattle battle(state.range(0) != 0, static_cast<int>(state.range(1)));
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    const double loopStartMs = ProcessMilliseconds();
    for (auto _ : state) {
        battle.Draw();
        battle.Present();
    }
    battle.Finish(state, loopStartMs);
    if (state.range(0) != 0) { // scripts/bench.sh compares the merged scenery with the unmerged
        state.SetLabel("baseline=BM_DrawOnly/merged:0/zombies:" + std::to_string(state.range(1)));
    }
}
BENCHMARK(BM_DrawOnly)->Apply(EveryCrowd);

} // namespace

BENCHMARK_MAIN();
