// Frames per second of the desktop front-end drawing a crowded battle: 540x960 off screen in software
// OpenGL (SDL's offscreen driver, llvmpipe), 300 zombies around the tower and up to 100 bullets in
// flight. BM_BattleFrame is one whole frame as the desktop host runs it (game step, scene, widgets,
// finished on the GPU side); BM_DrawOnly draws the same frozen field, to tell drawing from the game.
// Run it as the players' machines would: `taskset -c 0,1 ./build/release/bench/render_bench`.
// HOLDOUT_RENDER_BENCH_SHOT=PATH also writes the last frame drawn as a PNG.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sched.h>
#include <string>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/WidgetRenderer.h"
#include "app/desktop/WidgetTree.h"
#include "game/battle/Boolet.h"
#include "game/battle/CharacterController.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/battle/ZombieSpawner.h"
#include "game/economy/ImproveController.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/scene/Scenes.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/FixedWallClock.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

namespace fs = std::filesystem;
constexpr double Frame = 1.0 / 60.0;
constexpr int Width = 540;
constexpr int Height = 960;
constexpr int Zombies = 300;
constexpr size_t Bullets = 100;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The shipped data with pools for 300 zombies (160 Simple, 60 Speede, 40 Tank, 40 Distance) and
// enough bullets.
fs::path CrowdData() {
    const fs::path dir = fs::temp_directory_path() / ("holdout_render_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(Game::DefaultDataDir(), dir, fs::copy_options::recursive);
    nlohmann::json zombies = ReadJson(dir / "battle/zombies.json");
    const int pools[] = {160, 60, 40, 40, 2};
    for (auto& record : zombies["zombies"]) {
        Game::ZombieType type{};
        Game::TryParse(record["kind"].get<std::string>(), type);
        record["poolSize"] = pools[static_cast<int>(type)];
    }
    std::ofstream(dir / "battle/zombies.json") << zombies.dump(2);
    nlohmann::json battle = ReadJson(dir / "battle/battle.json");
    battle["booletCount"] = 160;
    std::ofstream(dir / "battle/battle.json") << battle.dump(2);
    return dir;
}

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
    Engine::Log log;
    Engine::ScopedLog scope{log};
    Engine::MemoryKeyValueStore store;
    Engine::FixedWallClock clock;
    Engine::RecordingAnalytics analytics;
    Engine::Localization localization;
    Engine::SilentAudio audio;
    Engine::SilentHaptics haptics;
    std::unique_ptr<Engine::Platform> platform;
    fs::path data;
    Display display;
    App::SceneRenderer scene3d;
    App::WidgetRenderer widgets;
    App::WidgetTree tree;
    std::string error;
    size_t nextTarget = 0;

    CrowdedBattle() : data(CrowdData()) {
        log.SetEcho(false);
        store.SetInt("IsTutorialInGameActive", 0);
        store.SetInt("IsTutorialInMenuActive", 0);
        localization.LoadFolder((data / "localization").string());
        platform = std::make_unique<Engine::Platform>(
            Engine::Platform::Services{&log, &store, &clock, &localization, &analytics, &audio, &haptics}, 7);
        Game::RegisterScenes(*platform, data.string());
        platform->LoadScene(Game::MainSceneName);
        platform->Frame(Frame);
        if (display.context == nullptr) {
            error = std::string("no GL 3.3 context: ") + SDL_GetError();
        } else if (!scene3d.Initialize(error) ||
                   !widgets.Initialize(display.window, display.context, data.string(), error)) {
            error = "the front-end cannot start: " + error;
        } else {
            PlaceCrowd();
        }
    }
    ~CrowdedBattle() { fs::remove_all(data); }

    void PlaceCrowd() {
        Game::GameController& game = *Game::GameController::Instance();
        game.StartGame();
        game.ZombieSpawner()->ResetAllTweens();
        Game::CharacterController& character = *game.CharacterController();
        Game::ObjectPoolingController& pools = *game.ObjectPoolingController();
        character.SetCharacter(Engine::Decimal(900), Engine::Decimal(900), Engine::Decimal(1));
        game.ImproveController()
            ->DefenceImprovesInGame()[static_cast<size_t>(Game::ImproveDefence::Regeneration)] =
            Engine::Decimal(900);
        const Engine::Vector3 tower = character.GetTransform().Position();
        int placed = 0;
        const Game::ZombieType kinds[] = {Game::ZombieType::Simple, Game::ZombieType::Speede,
                                          Game::ZombieType::Tank, Game::ZombieType::Distance};
        for (Game::ZombieType kind : kinds) {
            while (Game::Zombie* zombie = placed < Zombies ? pools.GetPooledZombie(kind) : nullptr) {
                const float angle = static_cast<float>(placed) * 0.37f;
                const float radius = 6.0f + static_cast<float>(placed % 20);
                zombie->GetTransform().SetPosition(
                    tower + Engine::Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)});
                zombie->Owner().SetActive(true);
                zombie->SetZombie(game.WaveController()->CurrentWave(), Engine::Decimal(1000000000),
                                  Engine::Decimal(1), 1);
                ++placed;
            }
        }
        // Half a second in: the first bullets fly, the crowd has not yet closed on the tower.
        for (int i = 0; i < 30; ++i) {
            Step();
        }
    }

    // Keeps up to 100 bullets in flight at zombies all around, besides the survivor's own shots.
    void TopUp() {
        Game::GameController& game = *Game::GameController::Instance();
        Game::ObjectPoolingController& pools = *game.ObjectPoolingController();
        Engine::Transform& muzzle = platform->CurrentScene()->Find("Muzzle")->GetTransform();
        const auto& zombies = pools.GetActiveZombies();
        size_t flying = 0;
        for (Game::Boolet* b : pools.Boolets()) {
            flying += b->Owner().ActiveSelf() ? 1 : 0;
        }
        for (Game::Boolet* b : pools.Boolets()) {
            if (flying >= Bullets || zombies.empty()) {
                break;
            }
            if (!b->Owner().ActiveSelf()) {
                Game::Zombie& target = *zombies[nextTarget++ % zombies.size()];
                b->GetTransform().SetPosition(muzzle.Position());
                b->Owner().SetActive(true);
                b->SetBoolet(target, muzzle);
                target.AddBooletWichAim(b->Owner());
                ++flying;
            }
        }
    }

    void Step() {
        TopUp();
        platform->Frame(Frame);
    }

    // One frame of drawing, waited for: software GL rasterizes on its own threads.
    void Draw() {
        Engine::Scene& scene = *platform->CurrentScene();
        scene3d.Render(scene, Width, Height);
        tree.Build(scene, {static_cast<float>(Width), static_cast<float>(Height)});
        widgets.Render(tree);
        glFinish();
    }

    void Finish(benchmark::State& state) {
        if (const char* shot = std::getenv("HOLDOUT_RENDER_BENCH_SHOT")) {
            Draw();
            std::string failure;
            if (!App::Screenshot::Capture(shot, Width, Height, failure)) {
                state.SkipWithError(failure.c_str());
            }
        }
        Game::GameController& game = *Game::GameController::Instance();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["zombies"] =
            static_cast<double>(game.ObjectPoolingController()->GetActiveZombies().size());
        state.counters["draws"] = scene3d.DrawCalls();
        state.counters["instances"] = static_cast<double>(scene3d.Instances());
        if (game.GameState() != Game::GameState::Play) {
            state.SkipWithError("the survivor died during the benchmark");
        }
    }
};

void BM_BattleFrame(benchmark::State& state) {
    CrowdedBattle battle;
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    for (auto _ : state) {
        battle.Step();
        battle.Draw();
        SDL_GL_SwapWindow(battle.display.window);
    }
    battle.Finish(state);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_DrawOnly(benchmark::State& state) {
    CrowdedBattle battle;
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    for (auto _ : state) {
        battle.Draw();
        SDL_GL_SwapWindow(battle.display.window);
    }
    battle.Finish(state);
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
