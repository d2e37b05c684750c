#include "game/battle/ProfitController.h"

#include "game/economy/ImproveController.h"
#include "game/economy/MoneyController.h"
#include "game/flow/GameController.h"
#include "game/profile/PrefsController.h"
#include "platform/Decimal.h"
#include "platform/SaturatingMath.h"

namespace Game {

namespace {
// A bonus every this many kills.
constexpr int32_t kKillsPerBonus = 25;
// The profit panel's first tier opens the coin income.
constexpr int32_t kCoinsUnlockStage = 1;
} // namespace

void ProfitController::Start() {
    _gameController = &GameController::Require();
    _improveController = _gameController->ImproveController();
    _moneyController = _gameController->MoneyController();
    _prefsController = _gameController->PrefsController();
}

void ProfitController::AddKilledEnemies() {
    if (++_countOfKilledEnemiesForAmmo >= kKillsPerBonus) {
        _countOfKilledEnemiesForAmmo = 0;
        PayCaps(
            Engine::SaturatingMul(WholePart(ImproveProfit::CapsPer25Enemies), _gameController->CapsMulty()));
    }
    if (!CoinsUnlocked()) {
        return;
    }
    if (++_countOfKilledEnemiesForCoins >= kKillsPerBonus) {
        _countOfKilledEnemiesForCoins = 0;
        PayCoins(WholePart(ImproveProfit::CoinsPer25Enemies));
    }
}

void ProfitController::AddProfitAtNewWave() {
    // The wave's caps are not multiplied: the multiplier rewards kills only.
    PayCaps(WholePart(ImproveProfit::CapsPerWave));
    if (CoinsUnlocked()) {
        PayCoins(WholePart(ImproveProfit::CoinsPerWave));
    }
}

void ProfitController::ResetProfit() {
    _countOfKilledEnemiesForAmmo = 0;
    _countOfKilledEnemiesForCoins = 0;
}

int32_t ProfitController::WholePart(ImproveProfit profit) const {
    const auto& values = _improveController->ProfitImprovesInGame();
    const auto index = static_cast<size_t>(profit);
    // Before the first run hands out its values there is nothing to pay.
    return index < values.size() ? values[index].ToInt32() : 0;
}

bool ProfitController::CoinsUnlocked() const {
    return _prefsController->ImproveProfitIndex() >= kCoinsUnlockStage;
}

// A bonus of nothing (no profit upgrade yet) is not paid, so no "+0" rises over the counter.
void ProfitController::PayCaps(int32_t caps) {
    if (caps == 0) {
        return;
    }
    _moneyController->SetCapsInGame(caps, MoneyTextAnimation::LiftingAnimation, true);
}

void ProfitController::PayCoins(int32_t coins) {
    if (coins == 0) {
        return;
    }
    _moneyController->SetCoinsInGame(coins, MoneyTextAnimation::LiftingAnimation);
}

} // namespace Game
