#pragma once

#include <cmath>

#include "platform/Math.h"

namespace Engine::Mathf {

// Sine and cosine of an angle in radians for steps that run by the hundred a frame (the punches): the
// series on the nearest quarter turn, evaluated in double, so each result is the exact value rounded
// once to float, within one ulp of std::sin and std::cos (equal on nearly every angle), with no library
// call. Angles beyond 1e5 radians and non-finite ones go to the library.
struct SinCosPair {
    float sin;
    float cos;
};
namespace Trig {
inline constexpr double TwoOverPi = 0.63661977236758134308;
inline constexpr double HalfPiHigh = 1.57079632673412561417e+00; // 33 bits: k * HalfPiHigh is exact
inline constexpr double HalfPiLow = 6.07710050650619224932e-11;  // the rest of pi / 2
inline constexpr double RoundToInteger = 0x1.8p52;
inline constexpr float Largest = 1e5f;
// Taylor series on [-pi/4, pi/4]: the first term left out is below 2e-14.
inline double SinSeries(double y, double y2) {
    // y times (1 + ...) keeps the sign of a zero.
    return y * (1.0 + y2 * (-1.0 / 6 +
                            y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 +
                                                                        y2 * (-1.0 / 39916800 +
                                                                              y2 * (1.0 / 6227020800.0)))))));
}
inline double CosSeries(double y2) {
    return 1.0 +
           y2 * (-0.5 +
                 y2 * (1.0 / 24 + y2 * (-1.0 / 720 +
                                        y2 * (1.0 / 40320 +
                                              y2 * (-1.0 / 3628800 +
                                                    y2 * (1.0 / 479001600 + y2 * (-1.0 / 87178291200.0)))))));
}
// Up to an eighth of a radian fewer terms do: the first left out is below 2e-13 of the value.
inline constexpr double Small = 0.125;
inline double SmallSinSeries(double y, double y2) {
    return y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040))));
}
inline double SmallCosSeries(double y2) {
    return 1.0 + y2 * (-0.5 + y2 * (1.0 / 24 + y2 * (-1.0 / 720 + y2 * (1.0 / 40320))));
}
struct Quarter {
    double y;     // what is left after the quarter turns, in [-pi/4, pi/4]
    int quadrant; // quarter turns, modulo 4
};
inline Quarter ReduceQuarter(float radians) {
    const double x = radians;
    const double k = (x * TwoOverPi + RoundToInteger) - RoundToInteger;
    return {(x - k * HalfPiHigh) - k * HalfPiLow, static_cast<int>(k) & 3};
}
} // namespace Trig

inline SinCosPair SinCos(float radians) {
    const double x = radians;
    if (std::fabs(x) <= Trig::Small) {
        // A punch's turn: a few terms of the series are as exact.
        const double x2 = x * x;
        return {static_cast<float>(Trig::SmallSinSeries(x, x2)),
                static_cast<float>(Trig::SmallCosSeries(x2))};
    }
    if (!(std::fabs(radians) <= Trig::Largest)) {
        return {std::sin(radians), std::cos(radians)};
    }
    const Trig::Quarter r = Trig::ReduceQuarter(radians);
    const double y2 = r.y * r.y;
    const auto s = static_cast<float>(Trig::SinSeries(r.y, y2));
    const auto c = static_cast<float>(Trig::CosSeries(y2));
    switch (r.quadrant) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}
inline float Sin(float radians) {
    if (!(std::fabs(radians) <= Trig::Largest)) {
        return std::sin(radians);
    }
    const Trig::Quarter r = Trig::ReduceQuarter(radians);
    const double y2 = r.y * r.y;
    const double v = (r.quadrant & 1) == 0 ? Trig::SinSeries(r.y, y2) : Trig::CosSeries(y2);
    return static_cast<float>((r.quadrant & 2) == 0 ? v : -v);
}

} // namespace Engine::Mathf
