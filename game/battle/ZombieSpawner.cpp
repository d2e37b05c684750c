#include "game/battle/ZombieSpawner.h"

#include <cmath>

#include "game/battle/CharacterController.h"
#include "game/battle/ObjectPoolingController.h"
#include "game/battle/WaveController.h"
#include "game/battle/Zombie.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Game {

namespace {
// The pause between the start of a wave and its first spawn pause, in game seconds.
constexpr float WaveStartDelay = 3.0f;
} // namespace

void ZombieSpawner::Start() {
    _gameController = &GameController::Require();
    _waveController = _gameController->WaveController();
    _poolingController = _gameController->ObjectPoolingController();
    _difficultyManager = _gameController->DifficultyManager();
    _caharcterPos = _gameController->CharacterController()->GetTransform().Position();
}

void ZombieSpawner::OnDisable() {
    ResetAllTweens();
}

void ZombieSpawner::SpawnZombies() {
    _zombieIndex = 0;
    _currentWave = _waveController->CurrentWave();
    SetZombieTypesInWave();
    // A spawn pause of the wave before (a restart mid-wave) must not bring this wave's zombies early.
    ResetAllTweens();
    _currentWaveTween = GetScene().GetTweens().DelayedCall(WaveStartDelay, [this] {
        if (_gameController->GameState() == GameState::Play) {
            SpawnZombie();
        }
    });
}

void ZombieSpawner::SetZombieTypesInWave() {
    _zombieTypesInWave.assign(static_cast<size_t>(std::max(0, _currentWave.AllZombieCount())),
                              ZombieType::Simple);
    if (_zombieTypesInWave.empty()) {
        return;
    }
    Engine::Random& random = GetScene().GetRandom();
    const auto& counts = _currentWave.ZombiesCount();
    const int32_t length = static_cast<int32_t>(_zombieTypesInWave.size());
    for (size_t k = 0; k < counts.size(); ++k) {
        for (int32_t n = 0; n < counts[k]; ++n) {
            // The loader guarantees that the special kinds fit, so a free place always exists; for
            // kind 0 every place already qualifies, so the draw only consumes randomness.
            int32_t index = random.Range(0, length);
            while (_zombieTypesInWave[static_cast<size_t>(index)] != ZombieType::Simple) {
                index = random.Range(0, length);
            }
            _zombieTypesInWave[static_cast<size_t>(index)] = static_cast<ZombieType>(k);
        }
    }
}

void ZombieSpawner::SpawnZombie() {
    const float pause = GetScene().GetRandom().Range(_spawnTime.x, _spawnTime.y);
    _zombieSpawnTween = GetScene().GetTweens().DelayedCall(pause, [this] { SpawnNext(); });
}

void ZombieSpawner::SpawnNext() {
    if (_gameController->GameState() != GameState::Play) {
        return;
    }
    if (_zombieIndex >= static_cast<int32_t>(_zombieTypesInWave.size())) {
        return;
    }
    const ZombieType type = _zombieTypesInWave[static_cast<size_t>(_zombieIndex)];
    _tempZombie = _poolingController->GetPooledZombie(type);
    if (_tempZombie == nullptr) {
        // The pool logged it; try the same place of the order after the next pause, so that the wave
        // can still be completed once a zombie of this kind returns to its pool.
        SpawnZombie();
        return;
    }
    _tempZombie->GetTransform().SetPosition(RandomCircle(_caharcterPos, _radiusSpawn));
    _tempZombie->Owner().SetActive(true);
    const int32_t d = _difficultyManager->DifficultyLevel();
    _tempZombie->SetZombie(_waveController->CurrentWave(), _waveController->GetHealthForZombie(),
                           _waveController->GetAttackForZombie(), d);
    ++_zombieIndex;
    if (_zombieIndex < static_cast<int32_t>(_zombieTypesInWave.size())) {
        SpawnZombie();
    }
}

void ZombieSpawner::ResetZombieSpwaner() {
    ResetAllTweens();
}

void ZombieSpawner::ResetAllTweens() {
    _currentWaveTween.Reset();
    _zombieSpawnTween.Reset();
}

Engine::Vector3 ZombieSpawner::RandomCircle(Engine::Vector3 center, float radius) {
    const float u = GetScene().GetRandom().Value();
    const float angle = u * 360.0f;
    const float theta = angle * (Engine::Mathf::Pi / 180.0f);
    return {center.x + radius * std::sin(theta), center.y, center.z + radius * std::cos(theta)};
}

} // namespace Game
