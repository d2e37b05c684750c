#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The store: refreshes the offers whose amounts depend on progress.
class StoreController : public Engine::Component {
public:
    void CheckCoinsPack();
    // Pays the video gasoline reward (the store's video button asks for it).
    void GetGasolineForVideo();
};

} // namespace Game
