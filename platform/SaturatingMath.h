#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// 32-bit integer arithmetic that stops at the type's limits instead of wrapping: amounts that come from
// the profile or grow without end (wallet, counters, levels) use these, so a huge stored value gives the
// limit rather than undefined behaviour or a sign flip.
inline constexpr int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Sums, differences, products and negation, each exact when the result fits.
inline constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} + int64_t{b});
}
inline constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} - int64_t{b});
}
inline constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return SaturateToInt32(int64_t{a} * int64_t{b});
}
inline constexpr int32_t SaturatingNeg(int32_t a) {
    return SaturateToInt32(-int64_t{a});
}

// A float rounded up to an integer, the limits for values beyond them and 0 for NaN (a plain cast of an
// out-of-range float is undefined).
inline int32_t SaturatingCeilToInt32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double up = std::ceil(static_cast<double>(value));
    if (up >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (up <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(up);
}

} // namespace Engine
