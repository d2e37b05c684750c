#pragma once

#include <chrono>

namespace App {

// When the next frame of the desktop host may start. A swap that waits for the display paces the
// frames by itself; one that does not (vsync refused or ignored, an off-screen surface) would let the
// loop spin thousands of times a second, so the pacer then spaces frames one display refresh apart.
// It paces from the start when the swap interval was refused, and once it sees the swap return far
// sooner than a refresh: over a window of frames, a quarter sooner on average. Called by RunDesktop
// after every swap.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The frames watched together: a swap that waits makes their average a refresh, jitter aside.
    static constexpr int WatchedFrames = 30;

    FramePacer(Clock::duration refresh, bool swapMayWait, Clock::time_point start);

    // The frame that began at the last call has been swapped at `now`: gives when the next may begin
    // (`now` itself when there is nothing to wait for).
    Clock::time_point NextFrameStart(Clock::time_point now);
    bool Pacing() const { return _pacing; }
    Clock::duration Refresh() const { return _refresh; }

    // One refresh at the display's rate in hertz, or at 60 per second when the display does not say.
    static Clock::duration RefreshOf(int hertz);

private:
    Clock::duration _refresh;
    bool _pacing;
    int _watched = 0;
    Clock::duration _watchedTime{};
    Clock::time_point _frameStart;
};

} // namespace App
