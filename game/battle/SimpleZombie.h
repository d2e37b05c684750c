#pragma once

#include "game/battle/Zombie.h"

namespace Game {

// The Simple kind: the base zombie with its own template values.
class SimpleZombie : public Zombie {
public:
    SimpleZombie(float speed, float attackSpeed, int32_t capsForKilling, int32_t coinsForKilling);
};

} // namespace Game
