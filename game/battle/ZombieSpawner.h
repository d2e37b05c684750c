#pragma once

#include <cstdint>
#include <vector>

#include "game/battle/WaveData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tweens.h"

namespace Game {

enum class ZombieType : int32_t;
class DifficultyManager;
class GameController;
class ObjectPoolingController;
class WaveController;
class Zombie;

// Brings a wave's zombies onto the field: a random spawn order, then one zombie per random pause on a
// circle around the survivor's tower. Started by GameController::SetNewWave; spawning stops as soon as
// the game leaves Play. No per-frame work: everything runs on its two delayed calls, which belong to
// the wave they were started for (a new wave or a reset ends them).
class ZombieSpawner : public Engine::Component {
public:
    // Editor data.
    void SetSpawnTime(float minSeconds, float maxSeconds) { _spawnTime = {minSeconds, maxSeconds}; }
    void SetRadiusSpawn(float radius) { _radiusSpawn = radius; }

    // Spawning.
    void SpawnZombies();
    void SetZombieTypesInWave();
    void SpawnZombie();
    void ResetZombieSpwaner();
    void ResetAllTweens();
    Engine::Vector3 RandomCircle(Engine::Vector3 center, float radius);

    // Read by tests and the autoplay.
    const std::vector<ZombieType>& ZombieTypesInWave() const { return _zombieTypesInWave; }
    int32_t ZombieIndex() const { return _zombieIndex; }
    bool IsSpawning() const { return _currentWaveTween.IsActive() || _zombieSpawnTween.IsActive(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void SpawnNext();

    Engine::Vector2 _spawnTime{0.5f, 1.5f};
    float _radiusSpawn = 30;
    Engine::Vector3 _caharcterPos{};
    std::vector<ZombieType> _zombieTypesInWave;
    int32_t _zombieIndex = 0;
    WaveData _currentWave;
    Engine::OwnedTween _currentWaveTween;
    Engine::OwnedTween _zombieSpawnTween;
    Zombie* _tempZombie = nullptr;

    GameController* _gameController = nullptr;
    WaveController* _waveController = nullptr;
    ObjectPoolingController* _poolingController = nullptr;
    DifficultyManager* _difficultyManager = nullptr;
};

} // namespace Game
