#pragma once

#include "game/battle/Zombie.h"

namespace Game {

// The Tank kind: spawns with 5 times the wave's health.
class TankZombie : public Zombie {
public:
    TankZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling);
    void SetZombie(const WaveData& curWave, Engine::Decimal health, Engine::Decimal attack,
                   int32_t coinsMulty) override;
};

} // namespace Game
