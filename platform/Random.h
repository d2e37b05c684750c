#pragma once

#include <cstdint>

namespace Engine {

// Each scene draws from its own seeded xoshiro128** stream, so replaying a seed with the same calls
// repeats a run exactly.
class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    // Uniform over [0, 1], both ends included.
    float Value();
    // Integer in [low, high): low included, high excluded; gives low when high <= low.
    int32_t Range(int32_t low, int32_t high);
    // Float in [low, high], both ends included.
    float Range(float low, float high);
    // A chance stored as a percentage succeeds when the draw is at most percent / 100.
    bool Chance(float percent) { return Value() <= percent / 100.0f; }
    uint32_t NextUInt();

private:
    uint32_t _s[4] = {};
};

} // namespace Engine
