#pragma once

#include "platform/WallClock.h"

namespace Engine {

// A clock that stands still until told to move: tests and the headless world set it and step it.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(DateTime now = DateTime::Min());

    DateTime Now() const override;
    // Moving the clock: to a moment, or by a span (clamped to the calendar's range).
    void Set(DateTime now);
    void Advance(TimeSpan span);

private:
    DateTime _now;
};

} // namespace Engine
