#pragma once

#include "game/battle/Zombie.h"

namespace Game {

// The Speede kind: the base zombie with its own template values.
class SpeedeZombie : public Zombie {
public:
    SpeedeZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling);
};

} // namespace Game
