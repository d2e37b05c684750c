#include "game/battle/ProfitController.h"

namespace Game {

namespace {
constexpr int32_t kKillsPerBonus = 25;
}

void ProfitController::AddKilledEnemies() {
    _countOfKilledEnemiesForAmmo = (_countOfKilledEnemiesForAmmo + 1) % kKillsPerBonus;
}

void ProfitController::AddProfitAtNewWave() {}

void ProfitController::ResetProfit() {
    _countOfKilledEnemiesForAmmo = 0;
    _countOfKilledEnemiesForCoins = 0;
}

} // namespace Game
