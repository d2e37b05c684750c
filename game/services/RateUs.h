#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// The rate-us prompt: whether it may be offered after a run.
class RateUs : public Engine::Component {
public:
    void CheckCanRate();
    bool CanRateUs() const { return _canRateUs; }

private:
    bool _canRateUs = false;
};

} // namespace Game
