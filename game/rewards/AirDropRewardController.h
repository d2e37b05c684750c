#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The air drop during battle: counts new waves towards a drop and clears the box at the end of a run.
class AirDropRewardController : public Engine::Component {
public:
    void CheckAirDrop();
    void ResetAirDrop();
    void DeactivateBoxOnComplete();
    // Pays the drop's reward when its reward button is granted.
    void GetAirDropReward();
    int32_t LevelCounter() const { return _levelCounter; }

private:
    int32_t _levelCounter = 0;
};

} // namespace Game
