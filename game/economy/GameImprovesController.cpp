#include "game/economy/GameImprovesController.h"

#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"

namespace Game {

namespace {
std::vector<int32_t> Sized(std::vector<int32_t> list, size_t count) {
    list.resize(count, 0);
    return list;
}
} // namespace

void GameImprovesController::Start() {
    _gameController = &GameController::Require();
    _prefsController = _gameController->PrefsController();
}

void GameImprovesController::SetGameImproves() {
    if (!_prefsController->IsRunCompleted()) {
        _attackCounters = GetAttackImprovesInGameSaved();
        _defenceCounters = GetDefenceImprovesInGameSaved();
        _profitCounters = GetProfitImprovesInGameSaved();
        return;
    }
    _attackCounters.assign(10, 0);
    _defenceCounters.assign(6, 0);
    _profitCounters.assign(4, 0);
}

void GameImprovesController::CheckAvailableGameImproves() {
    ++_availabilityChecks;
}

// Short saved lists are padded so every upgrade has a level to read.
std::vector<int32_t> GameImprovesController::GetAttackImprovesInGameSaved() const {
    return Sized(_prefsController->ReadIntList(PrefsKeys::InGameAttackImprovesCountersString), 10);
}

std::vector<int32_t> GameImprovesController::GetDefenceImprovesInGameSaved() const {
    return Sized(_prefsController->ReadIntList(PrefsKeys::InGameDefenceImprovesCountersString), 6);
}

std::vector<int32_t> GameImprovesController::GetProfitImprovesInGameSaved() const {
    return Sized(_prefsController->ReadIntList(PrefsKeys::InGameProfitImprovesCountersString), 4);
}

} // namespace Game
