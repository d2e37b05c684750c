/*
 * Builds a base Zombie fixed to the Speede kind, passing its four numbers through.
 */
#include "game/battle/SpeedeZombie.h"

#include "game/flow/enums/Enums.h"

namespace Game {

SpeedeZombie::SpeedeZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling)
    : Zombie(ZombieType::Speede, speed, attackSpeed, capsForKilling, coinsForKilling) {}

} // namespace Game
