#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/enums/Enums.h"
#include "platform/Component.h"

namespace Game {

// Shakes a counter and plays the not-enough sound when a purchase cannot be paid.
class NotEnoughBulletsUIAnimation : public Engine::Component {
public:
    void NotEnoughAnimation(bool isBullets);
    int32_t Count() const { return _count; }

private:
    int32_t _count = 0;
};

} // namespace Game
