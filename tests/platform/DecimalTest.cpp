/*
 * Pins down the arithmetic, conversions, parsing and formatting of Engine::Decimal, mostly by
 * comparing exact printed text, so that a right value with a wrong scale also fails. Operands
 * written as text go through D into Decimal::Parse and results usually come back through ToString,
 * so a change to either can break tests that seem to be about something else. The log of the
 * fixture is the second thing observed: results that were merely rounded must leave it empty,
 * while overflow, division by zero and unusable arguments must add exactly one error line. Tables
 * that mix both kinds clear the log before each case.
 */
#include "platform/Decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

using Engine::Decimal;

// This is 2^96 - 1, the largest 96-bit coefficient at scale 0. The range is symmetric, so Min is
// the same digits with a minus sign, and no negation or absolute value can overflow.
constexpr const char* Max = "79228162514264337593543950335";
constexpr const char* Min = "-79228162514264337593543950335";

// Every test runs with its own muted log so that the error lines each case writes can be counted.
class DecimalTest : public ::testing::Test {
protected:
    DecimalTest() { _log.SetEcho(false); }

    size_t ErrorCount() const { return _log.ErrorLines().size(); }
    void ClearErrors() { _log.ClearErrorLines(); }

    Engine::Log _log;
    // Must stay declared after _log: members are built in declaration order and destroyed in
    // reverse, so the log exists before the scope refers to it and outlives it.
    Engine::ScopedLog _scope{_log};
};

// An unreadable literal marks the test as failed but still yields zero, so the remaining cases
// run. ASSERT_TRUE is not possible here, because it returns without a value and this function has
// to return one.
Decimal D(const std::string& text) {
    const std::optional<Decimal> value = Decimal::Parse(text);
    EXPECT_TRUE(value.has_value()) << "cannot read " << text;
    return value.value_or(Decimal());
}

// Anything other than the four listed operators is taken as modulo, so a mistyped operator in a
// table shows up as a wrong result and not as an error of its own.
Decimal Apply(const Decimal& a, char op, const Decimal& b) {
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    default:
        return a % b;
    }
}

struct BinaryCase {
    std::string a;
    char op;
    std::string b;
    std::string expected; // the exact text, so the scale is checked too
};

void ExpectBinaryCases(const std::vector<BinaryCase>& cases) {
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(Apply(D(c.a), c.op, D(c.b)).ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST_F(DecimalTest, ArithmeticIsExactAndKeepsTheScale) {
    // A sum or difference takes the larger of the two scales (1.50 + 1.5 is 3.00), and a product
    // adds them (1.50 * 2.0 has scale 2 + 1, hence 3.000). Zero results follow the same rule, as
    // in 1.1 - 1.1 giving 0.0. The product of 18446744073709551616 and 4294967295 is 2^64 * (2^32
    // - 1), which just fits in 96 bits and needs every carry to be right.
    ExpectBinaryCases({
        {"0.1", '+', "0.2", "0.3"},
        {"1.50", '+', "1.5", "3.00"},
        {"1.1", '-', "1.1", "0.0"},
        {"10", '-', "0.001", "9.999"},
        {"-5", '+', "2.5", "-2.5"},
        {"2.5", '-', "-2.5", "5.0"},
        {"1.5", '*', "2", "3.0"},
        {"1.50", '*', "2.0", "3.000"},
        {"-0.5", '*', "0.5", "-0.25"},
        {"-0.5", '*', "-4", "2.0"},
        {"0.1", '*', "0.1", "0.01"},
        {"0", '*', "-1.5", "0.0"},
        {"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
        {"18446744073709551616", '*', "4294967295", "79228162495817593519834398720"},
        {"0.0000000001", '+', "1000000000000000000", "1000000000000000000.0000000001"},
    });
    // Both floats become the short decimals 0.1 and 0.2 before the addition, so the binary error
    // of the floats does not reach the sum.
    EXPECT_EQ(Decimal::FromFloat(0.1f) + Decimal::FromFloat(0.2f), D("0.3"));
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, RoundsHalfToEvenOnlyWhenTheExactResultDoesNotFit) {
    // In the first group the products are 2.5, 3.5 and 2.51 units of the last place, giving 2, 4
    // and 3. The fourth row is a hair above 2.5 through a digit twenty places further down, so all
    // dropped digits must count, not just the first. In the second group ...033.41 would need a
    // coefficient above 2^96 - 1 at scale 2, so it drops to scale 1 and becomes ...033.4.
    ExpectBinaryCases({
        // Past scale 28: the dropped digits decide, ties go to the even neighbour.
        {"0.00000000000001", '*', "0.000000000000025", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.000000000000035", "0.0000000000000000000000000004"},
        {"0.00000000000001", '*', "0.0000000000000251", "0.0000000000000000000000000003"},
        {"0.0000000250000000000000000001", '*', "0.00000000000000000001", "0.0000000000000000000000000003"},
        {"0.0000000250000000000000000000", '*', "0.00000000000000000001", "0.0000000000000000000000000002"},
        {"0.3333333333333333333333333333", '*', "0.3333333333333333333333333333",
         "0.1111111111111111111111111111"},
        // Past 96 bits: the scale shrinks until the coefficient fits.
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950334", '+', "0.51", "79228162514264337593543950335"},
        {"1234567890123456789.0123456789", '*', "9876543210.9876543210", "12193263113702179522496570642"},
        {"7922816251426433759354395033.4", '+', "0.01", "7922816251426433759354395033.4"},
        // ...033.6 would need the coefficient 2^96, one past the largest: one scale less.
        {"7922816251426433759354395033.5", '+', "0.09", "7922816251426433759354395034"},
    });
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, DivisionIsExactOrRoundedAtTheLargestScaleThatFits) {
    // An exact quotient keeps at least the dividend's scale less the divisor's, and grows only as
    // far as it must: 1.00 / 2 is 0.50, while 10 / 4 goes from scale 0 to 2.5. An endless quotient
    // fills the coefficient: 100 / 3 stops at 27 places, because a 28th would need about 3.3 *
    // 10^29. Max divides evenly by 3 and by 7. 1 / Max is about 0.13 units of the last place, so
    // it becomes a plain 0 without an error line.
    ExpectBinaryCases({
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"100", '/', "3", "33.333333333333333333333333333"},
        {"-1", '/', "3", "-0.3333333333333333333333333333"},
        {"10", '/', "4", "2.5"},
        {"1", '/', "8", "0.125"},
        {"1.00", '/', "2", "0.50"},
        {"1", '/', "0.001", "1000"},
        {"-7", '/', "2", "-3.5"},
        {"6", '/', "-3", "-2"},
        {"0", '/', "5", "0"},
        {"12.5", '/', "100", "0.125"},
        {"123456789012345678901", '/', "4", "30864197253086419725.25"},
        {Max, '/', "1", Max},
        {Max, '/', "3", "26409387504754779197847983445"},
        {Max, '/', "7", "11318308930609191084791992905"},
        {"1", '/', Max, "0"},
    });
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, ModuloTakesTheSignOfTheDividend) {
    // The divisor's sign has no effect, and a zero remainder carries no sign: -4 % 2 prints 0. The
    // remainder is exact, as in 10 - 33 * 0.3 = 0.1. A dividend already smaller than the divisor
    // comes back with its own scale, so 1 % 2.00 is 1 and not 1.00. Max % 0.11 checks operands
    // whose common scale does not fit in 96 bits, since Max would have to be multiplied by 100.
    ExpectBinaryCases({
        {"7", '%', "3", "1"},
        {"-7", '%', "3", "-1"},
        {"7", '%', "-3", "1"},
        {"-7", '%', "-3", "-1"},
        {"5.5", '%', "2", "1.5"},
        {"7.5", '%', "2.5", "0.0"},
        {"10", '%', "0.3", "0.1"},
        {"-4", '%', "2", "0"},
        {"1", '%', "2.00", "1"},
        {"12.5", '%', "1", "0.5"},
        {"12", '%', "1", "0"},
        {Max, '%', "0.11", "0.08"},
    });
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, ComparesByValueWhateverTheScale) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("-0.00"), Decimal());
    EXPECT_FALSE(D("-0.00").IsNegative());
    // Must stay strictly ascending without equal values, because the loops below expect each pair
    // of values to compare as their indices do. That covers both argument orders and each value
    // against itself.
    const std::vector<std::string> ascending = {Min,     "-1.5",
                                                "-1.49", "-0.0000000000000000000000000001",
                                                "0",     "0.0000000000000000000000000001",
                                                "0.1",   "1",
                                                "1.01",  "100",
                                                Max};
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(D(ascending[i]) <=> D(ascending[j]), i <=> j) << ascending[i] << " vs " << ascending[j];
        }
    }
    // A plain int converts implicitly on either side of a comparison, so callers need not wrap
    // constants.
    EXPECT_TRUE(D("2.5") > 2);
    EXPECT_TRUE(3 > D("2.5"));
    EXPECT_EQ(Decimal::Min(D("1.5"), D("-2")), D("-2"));
    EXPECT_EQ(Decimal::Max(D("1.5"), D("-2")), D("1.5"));
    EXPECT_EQ(Decimal::Abs(D("-2.50")).ToString(), "2.50");
}

TEST_F(DecimalTest, IntegersConvertExactly) {
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    // Written as a subtraction because 2147483648 does not fit in an int: negating that literal
    // would have a wider type and could select another constructor.
    EXPECT_EQ(Decimal(-2147483647 - 1).ToString(), "-2147483648");
    EXPECT_EQ(Decimal(42u).ToString(), "42");
    // The first argument is the coefficient and the second the scale: -150 / 10^2 is -1.50, with
    // the trailing zero kept.
    EXPECT_EQ(Decimal::FromScaled(-150, 2).ToString(), "-1.50");
    EXPECT_EQ(Decimal::MaxValue().ToString(), Max);
    EXPECT_EQ(Decimal::MinValue().ToString(), Min);
    EXPECT_EQ(ErrorCount(), 0u);
    // Scale 29 is one past the largest. The value is not rounded to fit: the result is zero and
    // one error line is logged.
    EXPECT_EQ(Decimal::FromScaled(1, 29), Decimal());
    EXPECT_EQ(ErrorCount(), 1u);
}

TEST_F(DecimalTest, FloatsKeepSevenSignificantDigits) {
    // The seven digits are counted from the first nonzero one, and trailing zeros are then
    // dropped, so 100.0f prints as 100. Digits past the seventh become zeros in large values. That
    // is why 2^96, itself one past Max, still converts without an error: it is first rounded to
    // 7.922816 * 10^28, which is in range.
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.1f, "0.1"},
        {0.2f, "0.2"},
        {0.3f, "0.3"},
        {1.5f, "1.5"},
        {123456.7f, "123456.7"},
        {100.0f, "100"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-7f, "0.0000001"},
        {16777217.0f, "16777220"}, // the float is 16777216
        {1234567.8f, "1234568"},
        {10000005.0f, "10000000"}, // a tie at the seventh digit: to even
        {10000015.0f, "10000020"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.5f, "10000000"},
        {3.0e20f, "300000000000000000000"},
        {1.234567e-25f, "0.0000000000000000000000001235"}, // scale 28 caps the digits
        {1e-30f, "0"},
        {std::numeric_limits<float>::denorm_min(), "0"},
        {0x1p96f, "79228160000000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, DoublesKeepFifteenSignificantDigits) {
    // One third keeps fifteen threes, and two thirds rounds its fifteenth digit up to 7. As with
    // floats, short values come out short, without padding to fifteen digits.
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(2.0 / 3.0).ToString(), "0.666666666666667");
    EXPECT_EQ(Decimal::FromDouble(-1234.5).ToString(), "-1234.5");
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, UnrepresentableBinaryValuesLogAndSaturateOrGiveZero) {
    // The conversions are stored as functions so that each one runs inside the loop, after the log
    // has been cleared. Converting while the table is built would put all the error lines into the
    // log before the first case. NaN has no nearest value and becomes zero; infinities and values
    // too large go to the end of the range on their own side.
    const struct {
        std::function<Decimal()> convert;
        const char* expected;
    } cases[] = {
        {[] { return Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()); }, "0"},
        {[] { return Decimal::FromFloat(std::numeric_limits<float>::infinity()); }, Max},
        {[] { return Decimal::FromFloat(-std::numeric_limits<float>::infinity()); }, Min},
        {[] { return Decimal::FromFloat(std::numeric_limits<float>::max()); }, Max},
        {[] { return Decimal::FromFloat(0x1p97f); }, Max},
        {[] { return Decimal::FromDouble(-1e300); }, Min},
        {[] { return Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()); }, "0"},
    };
    for (const auto& c : cases) {
        ClearErrors();
        EXPECT_EQ(c.convert().ToString(), c.expected);
        EXPECT_EQ(ErrorCount(), 1u) << c.expected;
    }
}

TEST_F(DecimalTest, ToInt32TruncatesTowardZeroAndSaturates) {
    // The fraction is dropped before the range is checked, so 2147483647.99 gives 2147483647
    // without an error, while 2147483648 saturates and logs one line. The same holds at the
    // negative end, where -2147483648.99 is still in range.
    const struct {
        const char* value;
        int32_t expected;
        size_t errors;
    } cases[] = {
        {"2.9", 2, 0},
        {"-2.9", -2, 0},
        {"0.999", 0, 0},
        {"-0.5", 0, 0},
        {"2147483647.99", 2147483647, 0},
        {"-2147483648.99", -2147483647 - 1, 0},
        {"2147483648", 2147483647, 1},
        {"-2147483649", -2147483647 - 1, 1},
        {Max, 2147483647, 1},
    };
    for (const auto& c : cases) {
        ClearErrors();
        EXPECT_EQ(D(c.value).ToInt32(), c.expected) << c.value;
        EXPECT_EQ(ErrorCount(), c.errors) << c.value;
    }
}

TEST_F(DecimalTest, ToFloatAndToDoubleRoundToNearest) {
    // Doubles near 2^24 are 2^-28 apart, about 3.7e-9, so an intermediate double would turn
    // 16777217.000000001 into 16777217, and the tie would then go down to 16777216. Rounding once,
    // straight to float, gives 16777218. Max lies one below 2^96, far closer than the spacing of
    // floats or doubles there, so both conversions return 2^96.
    const struct {
        const char* value;
        float expected;
    } floats[] = {
        {"0.1", 0.1f},
        {"-2.5", -2.5f},
        {"0", 0.0f},
        {"16777217", 16777216.0f}, // halfway: to the even mantissa
        {"16777219", 16777220.0f},
        {"16777217.000000001", 16777218.0f}, // just above halfway, lost when going through a double first
        {"0.0000000000000000000000000001", 1e-28f},
        {Max, 0x1p96f},
        {"123456.7", 123456.7f},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(D(c.value).ToFloat(), c.expected) << c.value;
    }
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("0.3333333333333333333333333333").ToDouble(), 1.0 / 3.0);
    EXPECT_EQ(D("-1234.5678").ToDouble(), -1234.5678);
    EXPECT_EQ(D(Max).ToDouble(), 0x1p96);
}

TEST_F(DecimalTest, ToFloatAndToDoubleAgreeWithTheCorrectlyRoundedReadingOfTheText) {
    // Short and long coefficients at every scale, on both sides of what a float or a double holds
    // exactly (2^24, 2^53, scales 10 and 22): the library's reading of the printed text is correctly
    // rounded, so the conversions must give exactly the same number.
    const uint64_t coefficients[] = {1,
                                     3,
                                     7,
                                     999,
                                     65535,
                                     16777215,
                                     16777216,
                                     16777217,
                                     33554431,
                                     123456789,
                                     9007199254740991,
                                     9007199254740992,
                                     9007199254740993,
                                     18446744073709551615u};
    for (const uint64_t coefficient : coefficients) {
        for (int scale = 0; scale <= Decimal::MaxScale; ++scale) {
            for (const bool negative : {false, true}) {
                // The division puts the coefficient at the wanted scale without rounding: the
                // longest has 20 digits and the divisor is a power of ten, so the quotient is
                // exact. Both operands are parsed from text, which keeps floating point out of the
                // way the value is made.
                const Decimal d =
                    Decimal::Parse((negative ? "-" : "") + std::to_string(coefficient)).value() /
                    Decimal::Parse("1" + std::string(static_cast<size_t>(scale), '0')).value();
                const std::string text = d.ToString();
                EXPECT_EQ(d.ToFloat(), std::strtof(text.c_str(), nullptr)) << text;
                // strtod is called on the text again, not on the float read above, since widening
                // that float would compare against an already rounded number.
                EXPECT_EQ(d.ToDouble(), std::strtod(text.c_str(), nullptr)) << text;
            }
        }
    }
}

TEST_F(DecimalTest, RoundingHelpers) {
    // Round sends ties to the even neighbour and RoundAwayFromZero to the larger magnitude, so 2.5
    // gives 2 and 3 while 1.5 gives 2 for both. Floor and Ceiling go by direction on the number
    // line, so -2.5 gives -3 and -2. A result of zero has no sign, as in the -0.4 row.
    const struct {
        const char* value;
        const char* floor;
        const char* ceiling;
        const char* truncate;
        const char* round;
        const char* awayFromZero;
    } cases[] = {
        {"1.5", "1", "2", "1", "2", "2"},       {"2.5", "2", "3", "2", "2", "3"},
        {"-2.5", "-3", "-2", "-2", "-2", "-3"}, {"-1.5", "-2", "-1", "-1", "-2", "-2"},
        {"3.5", "3", "4", "3", "4", "4"},       {"-0.4", "-1", "0", "0", "0", "0"},
        {"7", "7", "7", "7", "7", "7"},         {"2.50001", "2", "3", "2", "3", "3"},
    };
    for (const auto& c : cases) {
        const Decimal v = D(c.value);
        EXPECT_EQ(Decimal::Floor(v).ToString(), c.floor) << c.value;
        EXPECT_EQ(Decimal::Ceiling(v).ToString(), c.ceiling) << c.value;
        EXPECT_EQ(Decimal::Truncate(v).ToString(), c.truncate) << c.value;
        EXPECT_EQ(Decimal::Round(v).ToString(), c.round) << c.value;
        EXPECT_EQ(Decimal::RoundAwayFromZero(v).ToString(), c.awayFromZero) << c.value;
    }
    EXPECT_EQ(Decimal::Round(D("1.25"), 1).ToString(), "1.2");
    EXPECT_EQ(Decimal::Round(D("1.35"), 1).ToString(), "1.4");
    EXPECT_EQ(Decimal::RoundAwayFromZero(D("1.25"), 1).ToString(), "1.3");
    // Asking for more places than the value has leaves it as it is: rounding never pads, so the
    // result is 1.5 and not 1.500.
    EXPECT_EQ(Decimal::Round(D("1.5"), 3).ToString(), "1.5");
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, FormatsRoundHalfAwayFromZero) {
    // Format breaks ties differently from Decimal::Round: 2.5 prints as 3 here, while Round gives
    // 2. A carry may lengthen the number, as 999.995 does on its way to 1000.00, and the minus
    // sign goes when all printed digits are zero. Max with F2 gains two zeros that no Decimal of
    // that size could hold as scale, so the padding cannot come from rescaling the value.
    const struct {
        const char* value;
        const char* format;
        const char* expected;
    } cases[] = {
        {"1.005", "F2", "1.01"},   {"1.004", "F2", "1.00"},
        {"-2.5", "F2", "-2.50"},   {"0", "F2", "0.00"},
        {"12.5", "F2", "12.50"},   {"0.125", "F2", "0.13"},
        {"-0.125", "F2", "-0.13"}, {"999.995", "F2", "1000.00"},
        {"-0.001", "F2", "0.00"},  {"123", "F2", "123.00"},
        {"1.50", "F", "1.50"},     {"1.5", "F4", "1.5000"},
        {"2.5", "F0", "3"},        {"2.5", "0", "3"},
        {"-2.5", "0", "-3"},       {"0.4", "0", "0"},
        {"-0.4", "0", "0"},        {"12.5", "0", "13"},
        {"1.49", "0", "1"},        {"999.5", "0", "1000"},
        {"12", "0", "12"},         {Max, "F2", "79228162514264337593543950335.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.value).Format(c.format), c.expected) << c.value << " as " << c.format;
    }
    EXPECT_EQ(ErrorCount(), 0u);
    // A format that is not understood must not lose the number: the text is the same as from
    // ToString, and one error line reports it.
    for (const char* unknown : {"X2", "F2.", "N2", "0.00", "", "F123"}) {
        ClearErrors();
        EXPECT_EQ(D("1.50").Format(unknown), "1.50") << unknown;
        EXPECT_EQ(ErrorCount(), 1u) << unknown;
    }
}

TEST_F(DecimalTest, ParseReadsExactlyWhatIsWritten) {
    // Rounding has to look at all the extra digits at once. 0.00000000000000000000000000014999 is
    // 1.4999 units of the last place and gives 1, whereas rounding digit by digit would pass
    // through 1.5 and end at 2. In ...033.59 scale 1 would need the coefficient 2^96, so the
    // original text is rounded at scale 0 to ...034. A carry keeps the scale it happened at, hence
    // the eight zeros after 100000000000000000000.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"0", "0"},
        {"-0.001", "-0.001"},
        {"+5", "5"},
        {"  12.50 ", "12.50"},
        {"\t7\n", "7"},
        {"007", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {Max, Max},
        {Min, Min},
        {"79228162514264337593543950335.49", Max},
        // More digits than fit: the extra fractional ones are rounded half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000016", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000014999", "0.0000000000000000000000000001"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        {"12345678901234567890.1234567890123", "12345678901234567890.123456789"},
        {"99999999999999999999.999999999", "100000000000000000000.00000000"},
        {"7922816251426433759354395033.59", "7922816251426433759354395034"},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> value = Decimal::Parse(c.text);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->ToString(), c.expected) << c.text;
    }
    // Unreadable text gives an empty optional and no error line, leaving the report to the caller.
    // Too large a number is refused too, not saturated as in arithmetic: Max followed by .49
    // rounds down to Max, but .5 is a tie whose even neighbour is 2^96, out of range.
    for (const char* bad : {"", " ", "1.2.3", "abc", "1e5", "--1", "+-1", "-", ".", "-.", "1 2", "1,5",
                            "0x10", "NaN", "inf", "1.5x", "79228162514264337593543950336",
                            "79228162514264337593543950335.5", "100000000000000000000000000000"}) {
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << '"' << bad << '"';
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, PrintedTextReadsBackToTheSameValueAndScale) {
    const std::vector<Decimal> values = {
        Decimal(),
        D("1.50"),
        D("-0.001"),
        D("100"),
        D("0.0000000000000000000000000001"),
        D("0.0000000000000000000000000000"),
        Decimal::MaxValue(),
        Decimal::MinValue(),
        D("1") / D("3"),
        D("-2") / D("3"),
        Decimal::FromFloat(123456.7f),
        D("18446744073709551616.5"),
        D("7.9228162514264337593543950335"),
    };
    for (const Decimal& v : values) {
        const std::string text = v.ToString();
        const std::optional<Decimal> back = Decimal::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
        // Needed besides the equality above, which ignores the scale: 1.5 in place of 1.50 would
        // pass there.
        EXPECT_EQ(back->Scale(), v.Scale()) << text;
        EXPECT_EQ(back->ToString(), text);
    }
}

TEST_F(DecimalTest, OverflowSaturatesWithOneErrorLine) {
    const Decimal max = Decimal::MaxValue();
    const Decimal min = Decimal::MinValue();
    // The operations run inside the loop, after the log is cleared, and refer to max and min
    // above. Adding 0.5 to Max counts as overflow because the tie goes to the even neighbour,
    // 2^96. The compound form must log the same single line as the plain operator.
    const struct {
        std::function<Decimal()> operation;
        const char* expected;
        const char* message;
    } cases[] = {
        {[&] { return max + 1; }, Max, "Decimal overflow in addition"},
        {[&] { return max + D("0.5"); }, Max, "Decimal overflow in addition"},
        {[&] { return min - 1; }, Min, "Decimal overflow in subtraction"},
        {[&] { return max * 2; }, Max, "Decimal overflow in multiplication"},
        {[&] { return max * D("-1.5"); }, Min, "Decimal overflow in multiplication"},
        {[&] { return max / D("0.1"); }, Max, "Decimal overflow in division"},
        {[&] { return min / D("0.3"); }, Min, "Decimal overflow in division"},
        {[&] {
             Decimal v = max;
             v += max;
             return v;
         },
         Max, "Decimal overflow in addition"},
    };
    for (const auto& c : cases) {
        ClearErrors();
        EXPECT_EQ(c.operation().ToString(), c.expected) << c.message;
        ASSERT_EQ(ErrorCount(), 1u) << c.message;
        EXPECT_EQ(_log.ErrorLines()[0], c.message);
    }
    ClearErrors();
    EXPECT_EQ((max + D("0.4")).ToString(), Max); // rounds back into range: no overflow
    // The raw product is Max * 10 at scale 1, which does not fit. Dropping that one zero brings
    // back Max exactly, so an oversized intermediate alone is not an overflow.
    EXPECT_EQ((max * D("1.0")).ToString(), Max);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DecimalTest, DivisionByZeroGivesZeroWithOneErrorLine) {
    // The divisor is a zero with scale 2, so the check has to go by value and not by form. The
    // result is a plain 0 that takes no scale from either operand.
    for (char op : {'/', '%'}) {
        ClearErrors();
        EXPECT_EQ(Apply(D("5.5"), op, D("0.00")).ToString(), "0") << op;
        EXPECT_EQ(ErrorCount(), 1u) << op;
    }
    Decimal v = 3;
    v /= 0;
    EXPECT_TRUE(v.IsZero());
}

TEST_F(DecimalTest, CompoundAssignmentAndNegation) {
    // The steps give 12.5, 12.25, 24.50, 6.125 and finally 6.125 - 2 * 3 = 0.125. Ints and
    // Decimals are mixed on the right-hand side on purpose of the check, as both must work.
    Decimal v = D("10.5");
    v += 2;
    v -= D("0.25");
    v *= D("2");
    v /= 4;
    v %= 3;
    EXPECT_EQ(v.ToString(), "0.125");
    EXPECT_EQ((-D("1.50")).ToString(), "-1.50");
    EXPECT_EQ((-Decimal()).IsNegative(), false);
    EXPECT_EQ(ErrorCount(), 0u);
}

} // namespace
