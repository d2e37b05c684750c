#pragma once

#include "platform/DateTime.h"

namespace Engine {

// The device's calendar clock as the game sees it: local date and time to the second. The game asks it
// when it stamps or checks a waiting period or a new day; hosts give the system clock, tests a fixed one.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
};

} // namespace Engine
