#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// Income from the profit upgrades: bonuses every 25 kills and at each new wave.
class ProfitController : public Engine::Component {
public:
    void AddKilledEnemies();
    void AddProfitAtNewWave();
    void ResetProfit();
    int32_t KilledForAmmo() const { return _countOfKilledEnemiesForAmmo; }
    int32_t KilledForCoins() const { return _countOfKilledEnemiesForCoins; }

private:
    int32_t _countOfKilledEnemiesForAmmo = 0;
    int32_t _countOfKilledEnemiesForCoins = 0;
};

} // namespace Game
