/*
 * Runs tables of inputs through the saturating integer operations and the float-to-integer
 * conversion, comparing each result with an exact value. Results that fit must be exact, and the
 * others must stop at the nearest 32-bit limit.
 */
#include "platform/SaturatingMath.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingMath, IntegerOperationsAreExactInRangeAndStopAtTheLimits) {
    enum class Op { Add, Sub, Mul, Neg };
    struct Case {
        Op op;
        int32_t a;
        int32_t b;
        int32_t expected;
    };
    // The multiplication of 65536 by itself gives 2^32, whose low 32 bits are all zero, so
    // wrapping arithmetic would return 0 instead of the maximum. Negating the minimum needs its
    // own case, since +2^31 is one more than the maximum.
    const Case cases[] = {
        {Op::Add, 2, 3, 5},
        {Op::Add, -7, 3, -4},
        {Op::Add, kMax - 1, 1, kMax},
        {Op::Add, kMax - 1, 5, kMax},
        {Op::Add, kMax, kMax, kMax},
        {Op::Add, kMin + 1, -5, kMin},
        {Op::Add, kMin, kMin, kMin},
        {Op::Add, kMax, kMin, -1},
        {Op::Sub, 10, 4, 6},
        {Op::Sub, 1, kMin, kMax},
        {Op::Sub, 0, kMin, kMax},
        {Op::Sub, kMin, 1, kMin},
        {Op::Sub, -2, kMax, kMin},
        {Op::Mul, 6, 7, 42},
        {Op::Mul, -6, 7, -42},
        {Op::Mul, kMax, 2, kMax},
        {Op::Mul, kMax, -2, kMin},
        {Op::Mul, kMin, -1, kMax},
        {Op::Mul, 65536, 65536, kMax},
        {Op::Neg, 5, 0, -5},
        {Op::Neg, kMax, 0, kMin + 1},
        {Op::Neg, kMin, 0, kMax},
    };
    for (const Case& c : cases) {
        int32_t got = 0;
        switch (c.op) {
        case Op::Add:
            got = SaturatingAdd(c.a, c.b);
            break;
        case Op::Sub:
            got = SaturatingSub(c.a, c.b);
            break;
        case Op::Mul:
            got = SaturatingMul(c.a, c.b);
            break;
        case Op::Neg:
            // Negation takes one operand, so the rows for it carry an unused 0 in b.
            got = SaturatingNeg(c.a);
            break;
        }
        EXPECT_EQ(got, c.expected) << "op " << static_cast<int>(c.op) << " of " << c.a << " and " << c.b;
    }
}

TEST(SaturatingMath, FloatsRoundUpWithinTheIntegerRange) {
    struct Case {
        float value;
        int32_t expected;
    };
    // As a float the integer maximum rounds up to 2^31, already out of range, so it has to be
    // clamped before any cast. Rounding is upwards, not away from zero: -2.5 gives -2. NaN gives
    // 0.
    const Case cases[] = {
        {10.5f, 11},
        {10.0f, 10},
        {-2.5f, -2},
        {static_cast<float>(kMax) * 1.5f, kMax},
        {static_cast<float>(kMax), kMax},
        {static_cast<float>(kMin) * 2.0f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingCeilToInt32(c.value), c.expected) << c.value;
    }
}

} // namespace
} // namespace Engine
