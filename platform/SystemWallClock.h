#pragma once

#include "platform/WallClock.h"

namespace Engine {

// The device's local time (time zone and daylight saving as the system sets them). Used by the hosts.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

} // namespace Engine
