#pragma once

#include <cstdint>

namespace Engine {

// The seeded random source of a scene (xoshiro128**): the same seed and the same calls give the same run.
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
