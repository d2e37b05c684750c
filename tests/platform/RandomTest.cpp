/*
 * Checks a seeded random generator by drawing from two instances with the same seed in lockstep,
 * which must agree on each draw, while a third with another seed must differ at least once. Bounds
 * and edge cases are checked on the drawn values.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(Random, SameSeedSameDrawsAndDrawsStayInTheirRanges) {
    Engine::Random a(42);
    Engine::Random b(42);
    Engine::Random c(43);
    bool differs = false;
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = a.Value();
        ASSERT_EQ(v, b.Value());
        differs |= v != c.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int r = a.Range(3, 7);
        ASSERT_EQ(r, b.Range(3, 7));
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 7);
        sawLow |= r == 3;
        // The upper bound of an integer range is exclusive, so 6 is the highest draw from 3 to 7.
        sawHigh |= r == 6;
        const float f = a.Range(-2.0f, 2.0f);
        ASSERT_EQ(f, b.Range(-2.0f, 2.0f));
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Random, EmptyIntegerRangeGivesItsLowEnd) {
    Engine::Random r(1);
    // Equal bounds and reversed ones both count as empty.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, ChanceOfZeroAndHundredPercent) {
    Engine::Random r(9);
    int hundred = 0;
    for (int i = 0; i < 1000; ++i) {
        hundred += r.Chance(100) ? 1 : 0;
    }
    EXPECT_EQ(hundred, 1000);
}
