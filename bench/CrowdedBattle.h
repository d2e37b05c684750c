#pragma once

// The game scene in a battle with a crowd of zombies (300 unless asked otherwise) around the tower and up
// to 100 bullets in flight at them, shared by the benchmarks of a battle frame and of drawing one. The
// game runs from a copy of the shipped data whose pools are large enough for the crowd.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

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

namespace Bench {

constexpr double Frame = 1.0 / 60.0;
constexpr int Zombies = 300;
constexpr size_t Bullets = 100;

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

inline void WriteJson(const std::filesystem::path& path, const nlohmann::json& json) {
    std::ofstream(path) << json.dump(2);
}

// The shipped data with pools for the crowd (for 300 zombies: 160 Simple, 60 Speede, 40 Tank, 40 Distance)
// and enough bullets, in a temporary folder of the benchmark's own.
inline std::filesystem::path CrowdData(std::string_view bench, int crowd) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("holdout_" + std::string(bench) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(Game::DefaultDataDir(), dir, fs::copy_options::recursive);
    nlohmann::json zombies = ReadJson(dir / "battle/zombies.json");
    const int shares[] = {160, 60, 40, 40}; // of 300
    for (auto& record : zombies["zombies"]) {
        Game::ZombieType type{};
        Game::TryParse(record["kind"].get<std::string>(), type);
        const auto kind = static_cast<size_t>(type);
        record["poolSize"] = kind < std::size(shares) ? (shares[kind] * crowd + Zombies - 1) / Zombies : 2;
    }
    WriteJson(dir / "battle/zombies.json", zombies);
    nlohmann::json battle = ReadJson(dir / "battle/battle.json");
    battle["booletCount"] = 160;
    WriteJson(dir / "battle/battle.json", battle);
    return dir;
}

// The real game over in-memory services, its menu up after one frame.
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
    std::filesystem::path data;
    Engine::Transform* muzzle = nullptr;
    size_t nextTarget = 0;
    int crowd = Zombies;

    explicit CrowdedBattle(std::string_view bench, int zombies = Zombies)
        : data(CrowdData(bench, zombies)), crowd(zombies) {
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
    ~CrowdedBattle() { std::filesystem::remove_all(data); }
    CrowdedBattle(const CrowdedBattle&) = delete;
    CrowdedBattle& operator=(const CrowdedBattle&) = delete;

    static Game::GameController& Controller() { return *Game::GameController::Instance(); }
    static Game::ObjectPoolingController& Pools() { return *Controller().ObjectPoolingController(); }

    // Starts a level and rings the tower with the crowd, from `innerRadius` out to 20 m beyond it for 300
    // zombies; a larger or smaller crowd gets a ring as much wider or narrower as keeps the crowd as dense.
    // The survivor is made tough enough to outlive any benchmark, and the zombies too.
    void StartCrowd(float innerRadius) {
        Game::GameController& game = Controller();
        game.StartGame();
        game.ZombieSpawner()->ResetAllTweens();
        Game::CharacterController& character = *game.CharacterController();
        // Health and regeneration grow with the crowd, as the punches on the tower do.
        const Engine::Decimal toughness(3 * std::max(crowd, Zombies));
        character.SetCharacter(toughness, toughness, Engine::Decimal(1));
        game.ImproveController()
            ->DefenceImprovesInGame()[static_cast<size_t>(Game::ImproveDefence::Regeneration)] = toughness;
        const Engine::Vector3 tower = character.GetTransform().Position();
        muzzle = &platform->CurrentScene()->Find("Muzzle")->GetTransform();
        // Ring width w for the crowd's area: w (w + 2 r) = crowd / 300 * 20 (20 + 2 r).
        const float area = static_cast<float>(crowd) / Zombies * 20.0f * (20.0f + 2 * innerRadius);
        const int width = std::max(
            1, static_cast<int>(std::lround(-innerRadius + std::sqrt(innerRadius * innerRadius + area))));
        int placed = 0;
        const Game::ZombieType kinds[] = {Game::ZombieType::Simple, Game::ZombieType::Speede,
                                          Game::ZombieType::Tank, Game::ZombieType::Distance};
        for (Game::ZombieType kind : kinds) {
            while (Game::Zombie* zombie = placed < crowd ? Pools().GetPooledZombie(kind) : nullptr) {
                const float angle = static_cast<float>(placed) * 0.37f;
                const float radius = innerRadius + static_cast<float>(placed % width);
                zombie->GetTransform().SetPosition(
                    tower + Engine::Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)});
                zombie->Owner().SetActive(true);
                zombie->SetZombie(game.WaveController()->CurrentWave(), Engine::Decimal(1000000000),
                                  Engine::Decimal(1), 1);
                ++placed;
            }
        }
    }

    // After StartCrowd: keeps up to 100 bullets in flight at zombies all around, besides the survivor's own
    // shots.
    void TopUp() {
        const auto& zombies = Pools().GetActiveZombies();
        size_t flying = 0;
        for (Game::Boolet* b : Pools().Boolets()) {
            flying += b->Owner().ActiveSelf() ? 1 : 0;
        }
        for (Game::Boolet* b : Pools().Boolets()) {
            if (flying >= Bullets || zombies.empty()) {
                break;
            }
            if (!b->Owner().ActiveSelf()) {
                Game::Zombie& target = *zombies[nextTarget++ % zombies.size()];
                b->GetTransform().SetPosition(muzzle->Position());
                b->Owner().SetActive(true);
                b->SetBoolet(target, *muzzle);
                target.AddBooletWichAim(b->Owner());
                ++flying;
            }
        }
    }

    void Step() {
        TopUp();
        platform->Frame(Frame);
    }
};

} // namespace Bench
