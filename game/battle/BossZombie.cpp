/*
 * Sets up the boss kind of zombie, leaving everything except health to the base class.
 */
#include "game/battle/BossZombie.h"

#include "game/flow/enums/Enums.h"

namespace Game {

namespace {
// How many times the wave's health this kind carries.
constexpr int32_t HealthFactor = 10;
} // namespace

BossZombie::BossZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling)
    : Zombie(ZombieType::Boss, speed, attackSpeed, capsForKilling, coinsForKilling) {}

void BossZombie::SetZombie(const WaveData& curWave, Engine::Decimal health, Engine::Decimal attack,
                           int32_t coinsMulty) {
    // The base runs first because the next line multiplies the _currentHealth it leaves: 50
    // becomes 500, as current and maximum alike.
    Zombie::SetZombie(curWave, health, attack, coinsMulty);
    _currentHealth = _currentHealth * Engine::Decimal(HealthFactor);
    _maxHealth = _currentHealth;
}

} // namespace Game
