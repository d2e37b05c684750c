#pragma once

#include "game/battle/Zombie.h"

namespace Game {

// The Boss kind: spawns with 10 times the wave's health.
class BossZombie : public Zombie {
public:
    BossZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling);
    void SetZombie(const WaveData& curWave, Engine::Decimal health, Engine::Decimal attack,
                   int32_t coinsMulty) override;
};

} // namespace Game
