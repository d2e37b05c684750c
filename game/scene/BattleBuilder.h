#pragma once

#include <vector>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Game {

struct BattleData;
class CharacterController;
class Gun;
class ObjectPoolingController;
class WaveController;
class ZombieSpawner;

// What the game controller needs of the battle, as built in "Main".
struct BattleObjects {
    WaveController* waveController = nullptr;
    ZombieSpawner* zombieSpawner = nullptr;
    CharacterController* characterController = nullptr;
    ObjectPoolingController* objectPoolingController = nullptr;
    Gun* gun = nullptr;
    std::vector<Engine::GameObject*> towers; // one per chapter
    Engine::GameObject* survivor = nullptr;
};

// Builds the battle's objects in the game scene: the chapters' towers and sceneries, the survivor with
// gun and range circle, the pools' container with the zombie, bullet and sound-player templates (the pools
// fill when the scene starts), the spawner and the wave controller, each with the visuals the renderer draws.
// Call while building "Main", before the scene starts; the game controller's references are then
// wired from the returned pointers.
BattleObjects BuildBattle(Engine::Scene& scene, const BattleData& data);

} // namespace Game
