#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace Engine::tween {

// The time a waiting delayed call would have summed, kept for all of them at once. A call sums its
// frame steps into a double; so does the clock, and while every step is a multiple of the finest step's
// lowest bit and the sums stay below 2^51 of it, every one of those sums is exact: the clock's reading
// minus the clock at the call's zero is then, bit for bit, the call's own sum. Parked calls are not
// stepped (only compared with their end), which most of a battle's tweens are.
struct CallClock {
    static constexpr int NoGrain = std::numeric_limits<int>::max();
    double now = 0;      // steps summed since the clock was last reset
    double before = 0;   // `now` before this frame's step
    double widest = 0;   // the largest zero of a call parked on it, in magnitude
    int grain = NoGrain; // exponent of the lowest bit of the finest step since the reset

    // The exponent of a positive finite float's lowest set bit.
    static int LowestBit(float v) {
        const uint32_t bits = std::bit_cast<uint32_t>(v);
        const auto exponent = static_cast<int>(bits >> 23);
        const uint32_t mantissa = bits & 0x7FFFFFu;
        return exponent == 0 ? std::countr_zero(mantissa) - 149
                             : std::countr_zero(mantissa | 0x800000u) + exponent - 150;
    }
    // 2^e for the exponents the grains give (a float's lowest bit plus 51 lies well inside a double's).
    static double PowerOfTwo(int e) { return std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52); }
    // Whether a sum of `grain` steps below `bound` stays exact; a margin of one bit.
    bool Holds(double bound, int g) const { return bound < PowerOfTwo(51 + g); }
    // A call whose own time is `time` can be parked: the time is made of this clock's bits and the
    // subtraction giving its zero is exact.
    bool Takes(double time) const {
        if (grain == NoGrain || !(time >= 0) || !Holds(now + time, grain)) {
            return false;
        }
        const double steps = time * PowerOfTwo(-grain); // below 2^51: a whole number fits an int64_t
        return static_cast<double>(static_cast<int64_t>(steps)) == steps;
    }
};

} // namespace Engine::tween
