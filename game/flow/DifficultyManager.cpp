#include "game/flow/DifficultyManager.h"

#include "game/flow/DifficultyUI.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"

namespace Game {

namespace {
constexpr int32_t kMinLevel = 1;
constexpr int32_t kMaxLevel = 5;
} // namespace

void DifficultyManager::Start() {
    _prefsController = GameController::Require().PrefsController();
    // A resumed run keeps the level it was saved with; a new launch starts at 1, and so does a run saved
    // without one (the profile brings a stored level into 1 to 5 itself).
    if (!_prefsController->IsRunCompleted()) {
        const int32_t saved = _prefsController->GameDifficulty();
        if (saved >= kMinLevel && saved <= kMaxLevel) {
            _difficultyLevel = saved;
        }
    }
    UpdateView();
}

void DifficultyManager::IncreaseDifficulty() {
    if (_difficultyLevel < kMaxLevel) {
        ++_difficultyLevel;
        UpdateView();
    }
}

void DifficultyManager::DecreaseDifficulty() {
    if (_difficultyLevel > kMinLevel) {
        --_difficultyLevel;
        UpdateView();
    }
}

int32_t DifficultyManager::GetDifficultyMulty() {
    switch (_difficultyLevel) {
    case 1:
        _temp = 1;
        break;
    case 2:
        _temp = 10;
        break;
    case 3:
        _temp = 25;
        break;
    case 4:
        _temp = 50;
        break;
    case 5:
        _temp = 100;
        break;
    default:
        break;
    }
    return _temp;
}

void DifficultyManager::UpdateView() {
    _difficultyUI->UpdateArrows(_difficultyLevel);
}

} // namespace Game
