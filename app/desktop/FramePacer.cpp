#include "app/desktop/FramePacer.h"

namespace App {

namespace {
constexpr int FallbackHertz = 60;
constexpr int MaxHertz = 1000; // a display claiming more is not believed
} // namespace

FramePacer::FramePacer(Clock::duration refresh, bool swapMayWait, Clock::time_point start)
    : _refresh(refresh), _pacing(!swapMayWait), _frameStart(start) {}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now) {
    const Clock::duration took = now - _frameStart;
    if (!_pacing) {
        _watchedTime += took;
        if (++_watched == WatchedFrames) {
            _pacing = _watchedTime < _refresh * WatchedFrames * 3 / 4;
            _watched = 0;
            _watchedTime = {};
        }
    }
    Clock::time_point next = now;
    if (_pacing) {
        // A frame that ran past its refresh lets the next start at once, without rushing to catch up.
        next = _frameStart + _refresh;
        if (next < now) {
            next = now;
        }
    }
    _frameStart = next;
    return next;
}

FramePacer::Clock::duration FramePacer::RefreshOf(int hertz) {
    const int rate = hertz > 0 && hertz <= MaxHertz ? hertz : FallbackHertz;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

} // namespace App
