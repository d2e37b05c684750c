// One battle frame at game speed 1 with 300 zombies on the field and 100 bullets in flight: zombie
// walks, the survivor's target search, bullet flight and contacts, punches on the tower and tweens.
// The game runs from a copy of the shipped data whose pools are large enough for the crowd.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "game/battle/Boolet.h"
#include "game/battle/CharacterController.h"
#include "game/battle/Gun.h"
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
// Built with the test suites, the bench also counts the heap allocations of steady frames.
#if __has_include("testing/AllocationCounter.h")
#include "testing/AllocationCounter.h"
#define HOLDOUT_COUNT_ALLOCATIONS 1
#endif

namespace {

namespace fs = std::filesystem;
constexpr double Frame = 1.0 / 60.0;
constexpr int Zombies = 300;
constexpr size_t Bullets = 100;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& path, const nlohmann::json& json) {
    std::ofstream(path) << json.dump(2);
}

// The shipped data with pools for 300 zombies (160 Simple, 60 Speede, 40 Tank, 40 Distance) and
// enough bullets.
fs::path CrowdData() {
    const fs::path dir = fs::temp_directory_path() / ("holdout_battle_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(Game::DefaultDataDir(), dir, fs::copy_options::recursive);
    nlohmann::json zombies = ReadJson(dir / "battle/zombies.json");
    const int pools[] = {160, 60, 40, 40, 2};
    for (auto& record : zombies["zombies"]) {
        Game::ZombieType type{};
        Game::TryParse(record["kind"].get<std::string>(), type);
        record["poolSize"] = pools[static_cast<int>(type)];
    }
    WriteJson(dir / "battle/zombies.json", zombies);
    nlohmann::json battle = ReadJson(dir / "battle/battle.json");
    battle["booletCount"] = 160;
    WriteJson(dir / "battle/battle.json", battle);
    return dir;
}

struct Game1 {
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

    Game1() : data(CrowdData()) {
        log.SetEcho(false);
        store.SetInt("IsTutorialInGameActive", 0);
        store.SetInt("IsTutorialInMenuActive", 0);
        localization.LoadFolder((data / "localization").string());
        platform = std::make_unique<Engine::Platform>(
            Engine::Platform::Services{&log, &store, &clock, &localization, &analytics, &audio, &haptics}, 7);
        Game::RegisterScenes(*platform, data.string());
        platform->LoadScene(Game::MainSceneName);
        platform->Frame(Frame);
    }
    ~Game1() { fs::remove_all(data); }
};

void BM_BattleFrame(benchmark::State& state) {
    Game1 g;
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
            const float radius = 4.0f + static_cast<float>(placed % 20);
            zombie->GetTransform().SetPosition(
                tower + Engine::Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)});
            zombie->Owner().SetActive(true);
            zombie->SetZombie(game.WaveController()->CurrentWave(), Engine::Decimal(1000000000),
                              Engine::Decimal(1), 1);
            ++placed;
        }
    }
    Engine::Transform& muzzle = g.platform->CurrentScene()->Find("Muzzle")->GetTransform();
    const auto& zombies = pools.GetActiveZombies();
    size_t nextTarget = 0;
    // Keeps 100 bullets in flight at zombies all around, besides the survivor's own shots.
    auto topUp = [&] {
        size_t flying = 0;
        for (Game::Boolet* b : pools.Boolets()) {
            flying += b->Owner().ActiveSelf() ? 1 : 0;
        }
        for (Game::Boolet* b : pools.Boolets()) {
            if (flying >= Bullets) {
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
    };
    for (int i = 0; i < 600; ++i) { // warm-up: the crowd reaches the tower, every pool reaches its size
        topUp();
        g.platform->Frame(Frame);
    }
    for (auto _ : state) {
        topUp();
        g.platform->Frame(Frame);
    }
#ifdef HOLDOUT_COUNT_ALLOCATIONS
    // Counted on frames of their own, as the benchmark's loop allocates for itself.
    constexpr int counted = 600;
    int64_t allocated = 0;
    {
        Testing::AllocationCounter allocations;
        for (int i = 0; i < counted; ++i) {
            topUp();
            g.platform->Frame(Frame);
        }
        allocated = allocations.Count();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / counted;
#endif
    state.counters["zombies"] = static_cast<double>(pools.GetActiveZombies().size());
    state.counters["errors"] = static_cast<double>(g.log.ErrorLines().size());
    if (game.GameState() != Game::GameState::Play) {
        state.SkipWithError("the survivor died during the benchmark");
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
