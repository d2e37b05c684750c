#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct __GLsync;

namespace App {

// Keeps at most FramesInFlight frames queued in the GL driver. A swap that does not wait (no vsync, an
// off-screen surface) never makes the driver finish anything, so software GL queued frame after frame,
// each with the vertex buffers it draws from: memory grew by ~150 MB a second and quitting waited for
// the backlog. Must be destroyed while the context lives.
class FrameFences {
public:
    static constexpr size_t FramesInFlight = 2;
    static constexpr uint64_t WaitNanoseconds = 1'000'000'000; // a stuck driver must not hang the loop

    FrameFences() = default;
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;
    ~FrameFences();
    // After a swap: waits until the frame FramesInFlight swaps back is drawn, then marks this one.
    void AfterSwap();

private:
    std::array<__GLsync*, FramesInFlight> _fences{};
    size_t _next = 0;
};

} // namespace App
