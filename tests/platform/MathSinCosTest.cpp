#include "platform/SinCos.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Floats in order as integers, so that neighbours differ by one.
int64_t Ordered(float f) {
    const auto bits = static_cast<int32_t>(std::bit_cast<uint32_t>(f));
    return bits < 0 ? static_cast<int64_t>(std::numeric_limits<int32_t>::min()) - bits : bits;
}
int64_t UlpsApart(float a, float b) {
    return std::llabs(Ordered(a) - Ordered(b));
}

// Every range the series take: the small turn, the quarter turns either side of zero, the punches' swing
// (up to 2 pi times 20 swings) and far out where the quarter turns are counted by the ten thousand. The
// values are the double library's rounded once to float (the float library itself is one ulp off on a
// few angles in a hundred), so never more than an ulp from std::sin and std::cos of the float.
TEST(MathSinCosTest, GivesTheExactValueRoundedToFloatWithinOneUlpOfTheFloatLibrary) {
    struct Range {
        float from;
        float to;
    };
    const Range ranges[] = {{-0.125f, 0.125f}, {-0.8f, 0.8f}, {-7, 7}, {0, 126}, {-1e5f, 1e5f}};
    constexpr int Samples = 100000;
    for (const Range& range : ranges) {
        int rounded = 0;
        for (int i = 0; i <= Samples; ++i) {
            const float a = range.from + (range.to - range.from) * (static_cast<float>(i) / Samples);
            const Mathf::SinCosPair p = Mathf::SinCos(a);
            const float sin = Mathf::Sin(a);
            ASSERT_LE(std::max({UlpsApart(p.sin, std::sin(a)), UlpsApart(p.cos, std::cos(a)),
                                UlpsApart(sin, std::sin(a))}),
                      1)
                << "at " << a;
            const auto exactSin = static_cast<float>(std::sin(static_cast<double>(a)));
            const auto exactCos = static_cast<float>(std::cos(static_cast<double>(a)));
            rounded += p.sin == exactSin && p.cos == exactCos && sin == exactSin ? 1 : 0;
        }
        // A double rounded twice may land on the other neighbour once in a long while.
        EXPECT_GE(rounded, Samples - 2) << range.from << " to " << range.to;
    }
}

TEST(MathSinCosTest, KeepsTheSignOfZeroAndPassesWhatItCannotReduceToTheLibrary) {
    EXPECT_TRUE(std::signbit(Mathf::SinCos(-0.0f).sin));
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f)));
    EXPECT_FALSE(std::signbit(Mathf::SinCos(0.0f).sin));
    EXPECT_EQ(Mathf::SinCos(0.0f).cos, 1.0f);
    for (float a : {1e6f, -3e7f, 1e30f}) {
        EXPECT_EQ(Mathf::SinCos(a).sin, std::sin(a)) << a;
        EXPECT_EQ(Mathf::SinCos(a).cos, std::cos(a)) << a;
        EXPECT_EQ(Mathf::Sin(a), std::sin(a)) << a;
    }
    for (float a : {NAN, INFINITY, -INFINITY}) {
        EXPECT_TRUE(std::isnan(Mathf::SinCos(a).sin));
        EXPECT_TRUE(std::isnan(Mathf::SinCos(a).cos));
        EXPECT_TRUE(std::isnan(Mathf::Sin(a)));
    }
}

} // namespace
} // namespace Engine
