/*
 * Builds a base Zombie fixed to the Simple kind, passing its four numbers through.
 */
#include "game/battle/SimpleZombie.h"

#include "game/flow/enums/Enums.h"

namespace Game {

SimpleZombie::SimpleZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling)
    : Zombie(ZombieType::Simple, speed, attackSpeed, capsForKilling, coinsForKilling) {}

} // namespace Game
