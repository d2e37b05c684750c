#pragma once

#include <cstdint>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Engine {
class Decimal;
}

namespace Game {

class GameController;
class ImproveController;
class MoneyController;
class PrefsController;

// Income from the profit upgrades: caps and coins every 25 kills and at each new wave, paid into the
// run's wallet as whole amounts with the rising "+N". The game controller calls it for each kill by
// the survivor and at each new wave that is not a run's first or a revive's replay. Coins come only once
// the profit panel is unlocked; caps always. The kill counts live in memory for the scene's life, so the
// kills of one run count towards the next run's first bonus.
class ProfitController : public Engine::Component {
public:
    void AddKilledEnemies();
    void AddProfitAtNewWave();
    void ResetProfit();

    // The kills counted towards the next bonus of each kind.
    int32_t KilledForAmmo() const { return _countOfKilledEnemiesForAmmo; }
    int32_t KilledForCoins() const { return _countOfKilledEnemiesForCoins; }

protected:
    void Start() override;

private:
    int32_t WholePart(ImproveProfit profit) const;
    bool CoinsUnlocked() const;
    void PayCaps(int32_t caps);
    void PayCoins(int32_t coins);

    int32_t _countOfKilledEnemiesForAmmo = 0;
    int32_t _countOfKilledEnemiesForCoins = 0;
    GameController* _gameController = nullptr;
    ImproveController* _improveController = nullptr;
    MoneyController* _moneyController = nullptr;
    PrefsController* _prefsController = nullptr;
};

} // namespace Game
