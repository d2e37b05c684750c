/*
 * Advances a run from wave to wave. SetNewWave picks the composition, updates quests and level
 * records, moves both indexes on and derives zombie health and attack from the curves; ZombieDead
 * counts deaths and asks the game controller for the next wave once the count is full. Between
 * waves both indexes stand one past the wave in play, which the revive and resume methods depend
 * on. Start must run first, as it fetches the collaborators.
 */
#include "game/battle/WaveController.h"

#include <algorithm>

#include "game/flow/DifficultyManager.h"
#include "game/flow/GameController.h"
#include "game/flow/enums/Enums.h"
#include "game/profile/PrefsController.h"
#include "game/quests/DailyQuestController.h"
#include "game/rewards/AirDropRewardController.h"
#include "game/services/AnalyticsManager.h"
#include "platform/Json.h"
#include "platform/SaturatingMath.h"

namespace Game {

namespace {
// One record per difficulty level 1 to 5.
constexpr size_t DifficultyLevels = 5;
} // namespace

void WaveController::SetCurves(Engine::AnimationCurve health, Engine::AnimationCurve attack) {
    _animationCurve = std::move(health);
    _animationCurveAttack = std::move(attack);
}

void WaveController::Start() {
    _gameController = &GameController::Require();
    _dailyQuestController = _gameController->DailyQuestController();
    _prefsController = _gameController->PrefsController();
    _airDropRewardController = _gameController->AirDropRewardController();
    _analyticsManager = _gameController->AnalyticsManager();
    _gameDifficulty = _gameController->DifficultyManager();
    _maxLevelsCount = _prefsController->ReadIntList(PrefsKeys::MaxLevelsAnalyticsString);
    // A damaged record must not index out of the list.
    _maxLevelsCount.resize(DifficultyLevels, 0);
}

int32_t WaveController::DifficultyLevel() const {
    return _gameDifficulty->DifficultyLevel();
}

void WaveController::SetNewWave(bool isNewGame, bool isRevive) {
    if (_waveDatas.empty()) {
        return;
    }
    // Past the last configured wave that wave repeats, while _gameWaveIndex keeps rising. With 10
    // waves, an index of 10 becomes 9 here and 10 again after the increment below.
    if (_localWaveIndex >= WaveCount()) {
        _localWaveIndex = WaveCount() - 1;
    }
    // A negative index (a revive before the first wave) must still name a wave.
    if (_localWaveIndex < 0) {
        _localWaveIndex = 0;
    }
    _currentWave = _waveDatas[static_cast<size_t>(_localWaveIndex)];
    _deadZombiesCount = 0;

    // Must precede the increment: _gameWaveIndex still equals the number of waves completed.
    CheckQuest();

    const int32_t d = DifficultyLevel();
    const size_t entry = static_cast<size_t>(std::clamp(d, 1, static_cast<int32_t>(DifficultyLevels)) - 1);
    const int32_t record = _maxLevelsCount[entry];
    // LocalAnalytics raises the record by one per call, so the loop closes the gap and reports
    // each level: a record of 3 at index 5 gives two calls, for 4 and 5. The local copy of the
    // record keeps the bound fixed meanwhile.
    if (record < _gameWaveIndex && !isNewGame && !isRevive) {
        for (int32_t i = 0; i < Engine::SaturatingSub(_gameWaveIndex, record); ++i) {
            LocalAnalytics();
        }
    }

    _gameWaveIndex = Engine::SaturatingAdd(_gameWaveIndex, 1);
    ++_localWaveIndex;

    _airDropRewardController->CheckAirDrop();

    const float m = static_cast<float>(_gameDifficulty->GetDifficultyMulty());
    // Already incremented, so the curves are read at the wave's number counted from 1, at most
    // WaveCount.
    const float at = static_cast<float>(_localWaveIndex);
    _healthForZombie = Engine::Decimal::FromFloat(_animationCurve.Evaluate(at) * m);
    _attackForZombie = Engine::Decimal::FromFloat(_animationCurveAttack.Evaluate(at) * m);
}

// A boss's death fills the count at once, ending the wave even if other zombies are still alive.
void WaveController::ZombieDead(ZombieType zombieType) {
    if (zombieType == ZombieType::Boss) {
        _deadZombiesCount = _currentWave.AllZombieCount();
    } else {
        ++_deadZombiesCount;
    }
    if (_deadZombiesCount >= _currentWave.AllZombieCount()) {
        _gameController->SetNewWave(false, false);
    }
}

void WaveController::ResetWave() {
    _localWaveIndex = 0;
    _gameWaveIndex = 0;
    _airDropRewardController->ResetAirDrop();
}

// The index is the number of waves already passed: 4 makes the next SetNewWave choose the fifth
// entry.
void WaveController::SetIndexes(int32_t index) {
    _gameWaveIndex = index;
    _localWaveIndex = index;
}

// Undoes the advance made by SetNewWave so the same wave is chosen again: in the third wave both
// indexes are 3, drop to 2, and the next call picks entry 2.
void WaveController::ResetAfterRevive() {
    --_gameWaveIndex;
    --_localWaveIndex;
}

void WaveController::CheckQuest() {
    // The level just completed replaces the progress rather than adding to it.
    for (DailyQuestType type : {DailyQuestType::Survive_3_Levels, DailyQuestType::Survive_5_Levels}) {
        if (_dailyQuestController->HasDailyQuestType(type)) {
            _dailyQuestController->SetProgressDailyQuest(type, _gameWaveIndex, true);
        }
    }
}

void WaveController::LocalAnalytics() {
    // Difficulties outside 1 to 5 share the nearest record, matching the entry SetNewWave compares
    // against.
    const int32_t d = std::clamp(DifficultyLevel(), 1, static_cast<int32_t>(DifficultyLevels));
    const size_t entry = static_cast<size_t>(d - 1);
    _maxLevelsCount[entry] = Engine::SaturatingAdd(_maxLevelsCount[entry], 1);
    _prefsController->SetMaxLevelsAnalyticsString(Engine::WriteIntArray(_maxLevelsCount));
    _analyticsManager->MaxLevel(_maxLevelsCount[entry], d);
}

} // namespace Game
