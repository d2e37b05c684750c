/*
 * Expands a seed into four state words that NextUInt advances one step per call; the float and
 * integer draws scale its output.
 */
#include "platform/Random.h"

namespace Engine {

namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}
} // namespace

void Random::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (auto& s : _s) {
        s = SplitMix(state);
    }
    // An all-zero state would yield zero forever, since shifts and xors cannot leave it.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) {
        _s[0] = 1;
    }
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    // Taken before _s[1] changes below; the updates depend on this order.
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

int32_t Random::Range(int32_t low, int32_t high) {
    // Returns without drawing, so the stream does not advance.
    if (high <= low) {
        return low;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
    // Keeps the product's high half: Range(1, 7) with draw 0x80000000 gives 1 + 3 = 4.
    return static_cast<int32_t>(low + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Range(float low, float high) {
    return low + (high - low) * Value();
}

} // namespace Engine
