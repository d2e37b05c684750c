/*
 * Holds one moment that stays put between Set, which replaces it, and Advance, which shifts it.
 */
#include "platform/FixedWallClock.h"

namespace Engine {

FixedWallClock::FixedWallClock(DateTime now) : _now(now) {}

DateTime FixedWallClock::Now() const {
    return _now;
}

void FixedWallClock::Set(DateTime now) {
    _now = now;
}

void FixedWallClock::Advance(TimeSpan span) {
    _now += span;
}

} // namespace Engine
