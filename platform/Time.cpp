/*
 * Adds each frame's real seconds to two clocks, one of them scaled; negative input counts as 0, so
 * neither runs backwards.
 */
#include "platform/Time.h"

namespace Engine {

void Time::Advance(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) {
        realDeltaSeconds = 0;
    }
    _unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    _deltaTime = static_cast<float>(realDeltaSeconds * _timeScale);
    _unscaledTime += realDeltaSeconds;
    _time += realDeltaSeconds * _timeScale;
    ++_frameCount;
}

} // namespace Engine
