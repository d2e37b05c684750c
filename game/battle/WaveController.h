#pragma once

#include <cstdint>
#include <vector>

#include "game/battle/WaveData.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Decimal.h"

namespace Game {

enum class ZombieType : int32_t;
class AirDropRewardController;
class AnalyticsManager;
class DailyQuestController;
class DifficultyManager;
class GameController;
class PrefsController;

// The level counter of a run: picks each wave's composition, sets the health and attack every zombie
// of the wave receives, counts the dead and clears the wave. The game controller calls SetNewWave;
// zombies' deaths arrive through GameController::SetZombieDeath. No per-frame work.
class WaveController : public Engine::Component {
public:
    // Editor data (the battle builder sets them from BattleData).
    void SetWaveDatas(std::vector<WaveData> waveDatas) { _waveDatas = std::move(waveDatas); }
    void SetCurves(Engine::AnimationCurve health, Engine::AnimationCurve attack);

    // The run.
    void SetNewWave(bool isNewGame, bool isRevive);
    void ZombieDead(ZombieType zombieType);
    void ResetWave();
    void SetIndexes(int32_t index);
    void ResetAfterRevive();
    void CheckQuest();
    void LocalAnalytics();

    // Properties.
    int32_t GameWaveIndex() const { return _gameWaveIndex; }
    void SetGameWaveIndex(int32_t index) { _gameWaveIndex = index; }
    int32_t LocalWaveIndex() const { return _localWaveIndex; }
    const WaveData& CurrentWave() const { return _currentWave; }
    int32_t DeadZombiesCount() const { return _deadZombiesCount; }
    Engine::Decimal GetHealthForZombie() const { return _healthForZombie; }
    Engine::Decimal GetAttackForZombie() const { return _attackForZombie; }
    const std::vector<int32_t>& MaxLevelsCount() const { return _maxLevelsCount; }
    int32_t WaveCount() const { return static_cast<int32_t>(_waveDatas.size()); }

protected:
    void Start() override;

private:
    int32_t DifficultyLevel() const;

    std::vector<WaveData> _waveDatas;
    Engine::AnimationCurve _animationCurve;
    Engine::AnimationCurve _animationCurveAttack;
    int32_t _gameWaveIndex = 0;
    int32_t _localWaveIndex = 0;
    WaveData _currentWave;
    int32_t _deadZombiesCount = 0;
    Engine::Decimal _healthForZombie;
    Engine::Decimal _attackForZombie;
    std::vector<int32_t> _maxLevelsCount{0, 0, 0, 0, 0};

    DailyQuestController* _dailyQuestController = nullptr;
    PrefsController* _prefsController = nullptr;
    AirDropRewardController* _airDropRewardController = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    DifficultyManager* _gameDifficulty = nullptr;
    GameController* _gameController = nullptr;
};

} // namespace Game
