#pragma once

#include <string>

#include "game/battle/CharacterController.h"
#include "game/battle/Gun.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/battle/ZombieSpawner.h"
#include "game/economy/ImproveController.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "testing/World.h"

namespace Game::Testing {

// A profile past both tutorials, so that a run starts straight into the battle.
inline WorldOptions BattleOptions(uint32_t seed = 1) {
    WorldOptions options;
    options.seed = seed;
    options.profile = {{"IsTutorialInGameActive", 0}, {"IsTutorialInMenuActive", 0}};
    return options;
}

// The permanent unlock stages are profile values that the menu sets before a run.
inline WorldOptions StagedOptions(int attackStage, int defenceStage, uint32_t seed = 1) {
    WorldOptions options = BattleOptions(seed);
    options.profile["ImproveAttackIndex"] = attackStage;
    options.profile["ImproveDeffenceIndex"] = defenceStage;
    return options;
}

// The real game scene with a run started; scenario tests that place zombies by hand stop the wave's
// own spawning first (Quiet) so that only their zombies are on the field.
struct Battle {
    World world;

    explicit Battle(WorldOptions options = BattleOptions(), int difficulty = 1) : world(std::move(options)) {
        world.LoadMain();
        // The menu's difficulty buttons, pressed before the run starts.
        for (int i = 1; i < difficulty; ++i) {
            Game().DifficultyManager()->IncreaseDifficulty();
        }
        Game().StartGame();
    }

    GameController& Game() { return world.Game(); }
    CharacterController& Character() { return *Game().CharacterController(); }
    Gun& GetGun() { return *Character().GetGun(); }
    WaveController& Waves() { return *Game().WaveController(); }
    ZombieSpawner& Spawner() { return *Game().ZombieSpawner(); }
    ObjectPoolingController& Pools() { return *Game().ObjectPoolingController(); }
    PrefsController& Prefs() { return *Game().PrefsController(); }

    Engine::Decimal& Attack(ImproveAttack value) {
        return Game().ImproveController()->AttackImprovesInGame()[static_cast<size_t>(value)];
    }
    Engine::Decimal& Defence(ImproveDefence value) {
        return Game().ImproveController()->DefenceImprovesInGame()[static_cast<size_t>(value)];
    }

    void Quiet() { Spawner().ResetAllTweens(); }

    // Takes a zombie of the kind from its pool and readies it at `at` with the given health and attack.
    Zombie& Place(ZombieType type, Engine::Vector3 at, int health = 100, int attack = 10) {
        Zombie* zombie = Pools().GetPooledZombie(type);
        if (zombie == nullptr) {
            throw std::logic_error("pool is empty");
        }
        zombie->GetTransform().SetPosition(at);
        zombie->Owner().SetActive(true);
        zombie->SetZombie(Waves().CurrentWave(), Engine::Decimal(health), Engine::Decimal(attack), 1);
        return *zombie;
    }

    Engine::Vector3 Tower() { return Character().GetTransform().Position(); }

    // Keeps the survivor from shooting on its own, so that only the test's bullets fly.
    void HoldFire() { Character().SetMaxDistance(0.001f); }

    // Steps frames until `done` holds or the game time runs out; returns whether it held.
    template <typename Done> bool StepUntil(double gameSeconds, Done done) {
        const double end = world.Scene().GetTime().TimeSinceStart() + gameSeconds;
        while (!done()) {
            if (world.Scene().GetTime().TimeSinceStart() > end) {
                return false;
            }
            world.StepFrames(1);
        }
        return true;
    }

    // Distance on the ground, ignoring height.
    static float Distance2D(Engine::Vector3 a, Engine::Vector3 b) {
        a.y = 0;
        b.y = 0;
        return Engine::Vector3::Distance(a, b);
    }
};

} // namespace Game::Testing
