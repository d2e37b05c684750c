#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The free loot on a timer.
class LootSearchingController : public Engine::Component {
public:
    void SetLoot();
    void ResetLoot();
    // Pays slot index (0 to 4) when its reward is granted.
    void GotLoot(int index);
};

} // namespace Game
