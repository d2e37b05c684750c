/*
 * Checks how numbers are shortened for display, once for integers and once for decimals, by
 * comparing the text for fixed inputs.
 */
#include "game/economy/Abbreviate.h"

#include <gtest/gtest.h>

#include "platform/Decimal.h"

namespace Game {

TEST(Abbreviate, IntegerOverload) {
    // The unit is chosen before rounding: 999999 is 999.999 thousand and prints as 1000.00K, not
    // as 1.00M. Negative numbers are printed in full.
    const std::pair<int32_t, const char*> cases[] = {
        {999, "999"},
        {1500, "1.50K"},
        {2345678, "2.35M"},
        {999999, "1000.00K"},
        {-5000, "-5000"},
        {1000000000, "1.00B"},
        {0, "0"},
        {1000, "1.00K"},
        // Halves of the last printed digit round up alike, wherever a double would land.
        {1005, "1.01K"},
        {1015, "1.02K"},
        {2147483647, "2.15B"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(Abbreviate::AbbreviateNumber(number, true), expected) << number;
    }
}

TEST(Abbreviate, DecimalOverload) {
    struct Case {
        const char* number;
        bool needDot;
        const char* expected;
    };
    // The flag matters only for a fraction below a thousand: 12.5 gives 12.50 with it and 13
    // without, while 2345678 keeps its two decimals either way.
    const Case cases[] = {
        {"12.5", true, "12.50"}, {"12.5", false, "13"},    {"12", true, "12"},          {"12", false, "12"},
        {"1500", true, "1.50K"}, {"-1500", true, "-1500"}, {"2345678", false, "2.35M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Abbreviate::AbbreviateNumber(*Engine::Decimal::Parse(c.number), c.needDot), c.expected)
            << c.number << " " << c.needDot;
    }
}

} // namespace Game
