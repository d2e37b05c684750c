/*
 * Checks calendar moments with a resolution of one second, their text form, and the two wall
 * clocks that supply them. Most tests write moments as text and turn them into values through one
 * helper, so they rely on the strict parser that the first tests cover. Arithmetic is checked
 * forwards, backwards and as a difference, and at both ends of the calendar. The fixed clock is
 * checked by exact times, the system clock against the C library's local time.
 */
#include "platform/DateTime.h"
#include "platform/FixedWallClock.h"
#include "platform/SystemWallClock.h"

#include <ctime>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

using Engine::DateTime;
using Engine::TimeSpan;
using namespace std::chrono_literals;

namespace Engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// DateTime. Failed comparisons then print readable dates instead of raw bytes.
void PrintTo(const DateTime& value, std::ostream* out) {
    *out << value.ToString();
}
} // namespace Engine

namespace {
// A text that doesn't parse marks the test as failed but lets it run on with the earliest moment,
// so the optional is never read while empty.
DateTime At(std::string_view text) {
    const auto parsed = DateTime::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(DateTime::Min());
}
} // namespace

TEST(DateTime, TextRoundTripsToTheSecond) {
    // The list holds both ends of the calendar and the leap days of 2024 and 2000; 2000 is a leap
    // year because it divides by 400.
    for (const char* text : {"2026-01-15 12:00:00", "0001-01-01 00:00:00", "9999-12-31 23:59:59",
                             "2024-02-29 23:59:59", "2000-02-29 00:00:01", "1999-12-31 07:08:09"}) {
        const DateTime value = At(text);
        EXPECT_EQ(value.ToString(), text);
        // Compares an optional with a value, so a failed parse counts as unequal.
        EXPECT_EQ(DateTime::Parse(value.ToString()), value) << text;
    }
    EXPECT_EQ(DateTime::Min().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::Max().ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
}

TEST(DateTime, FieldsOfAMoment) {
    const DateTime value = At("2024-12-31 13:45:07");
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 12);
    EXPECT_EQ(value.Day(), 31);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 7);
    EXPECT_EQ(value.DayOfYear(), 366);
    // Days count from 1: 31 in January, 28 in February and 1 more make 60. In a leap year, 31
    // December is therefore 366.
    EXPECT_EQ(At("2025-03-01 00:00:00").DayOfYear(), 60);
    EXPECT_EQ(value.Date().ToString(), "2024-12-31 00:00:00");
    EXPECT_EQ(DateTime::FromParts(2024, 12, 31, 13, 45, 7), value);
}

TEST(DateTime, RefusesTextsOfAnyOtherForm) {
    using namespace std::string_view_literals;
    // Each entry breaks one part of the form or the calendar. A plus sign or a padding space can
    // keep the length at 19, so every digit position has to be checked. 1900 is no leap year, as
    // it divides by 100 but not by 400. The last entry needs the sv suffix: as a plain C string it
    // would end at the zero byte and be valid.
    const std::string_view badTexts[] = {
        "",
        "0",
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2026-04-31 00:00:00",
        "2026-01-00 00:00:00",
        "0000-01-01 00:00:00",
        "2026-01-15 24:00:00",
        "2026-01-15 12:60:00",
        "2026-01-15 12:00:60",
        "2026-01-15T12:00:00",
        "2026-01-15 12:00:00 ",
        "2026-01-15 12:00:00x",
        " 2026-01-15 12:00:00",
        "2026-01-15 12:00",
        "2026-1-15 12:00:00",
        "2026-01-15  2:00:00",
        "+026-01-15 12:00:00",
        "2026-01-15 12:0-1:00",
        "2026/01/15 12:00:00",
        "2026-01-15 12.00.00",
        "１２３４-01-15 12:00:00",
        "2026-01-15 12:00:00\0"sv,
    };
    for (const std::string_view text : badTexts) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
        // The lenient parser takes the same form but answers a bad text with the earliest moment,
        // so its callers can't tell the two apart.
        EXPECT_EQ(DateTime::ParseLenient(text), DateTime::Min()) << '"' << text << '"';
    }
    EXPECT_EQ(DateTime::ParseLenient("2026-01-15 12:00:00"), At("2026-01-15 12:00:00"));
}

TEST(DateTime, FromPartsValidatesEveryField) {
    EXPECT_FALSE(DateTime::FromParts(2026, 2, 29).has_value());
    EXPECT_TRUE(DateTime::FromParts(2028, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromParts(2026, 1, -1).has_value());
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1).has_value());
    EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, -1).has_value());
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59), DateTime::Max());
    // Leaving out the time means midnight, which makes this the very first moment.
    EXPECT_EQ(DateTime::FromParts(1, 1, 1), DateTime::Min());
}

TEST(DateTime, SpansCrossMonthYearAndLeapDayBoundaries) {
    struct Case {
        const char* from;
        TimeSpan span;
        const char* to;
    };
    // The 36524 days are a century with 24 leap days, 100 * 365 + 24, because 1900 has none. No
    // case reaches an end of the calendar, where results are cut off and stepping back would not
    // restore the start.
    const Case cases[] = {
        {"2026-01-31 23:59:59", 1s, "2026-02-01 00:00:00"},
        {"2025-12-31 23:00:00", 2h, "2026-01-01 01:00:00"},
        {"2024-02-28 12:00:00", std::chrono::days(1), "2024-02-29 12:00:00"},
        {"2024-02-28 12:00:00", std::chrono::days(2), "2024-03-01 12:00:00"},
        {"2026-02-28 12:00:00", std::chrono::days(1), "2026-03-01 12:00:00"},
        {"2024-03-01 00:00:00", -1s, "2024-02-29 23:59:59"},
        {"2026-03-01 00:00:30", -1min, "2026-02-28 23:59:30"},
        {"2024-01-01 00:00:00", std::chrono::days(366), "2025-01-01 00:00:00"},
        {"2023-01-01 00:00:00", std::chrono::days(365), "2024-01-01 00:00:00"},
        {"1999-12-31 18:00:00", std::chrono::days(-36524), "1899-12-31 18:00:00"},
        {"2026-01-15 12:00:00", 0s, "2026-01-15 12:00:00"},
    };
    for (const Case& c : cases) {
        const DateTime from = At(c.from), to = At(c.to);
        EXPECT_EQ((from + c.span).ToString(), c.to) << c.from;
        EXPECT_EQ((to - c.span).ToString(), c.from) << c.to;
        EXPECT_EQ(to - from, c.span) << c.from << " -> " << c.to;
        DateTime stepped = from;
        stepped += c.span;
        EXPECT_EQ(stepped, to);
        stepped -= c.span;
        EXPECT_EQ(stepped, from);
    }
}

TEST(DateTime, ComparesAndStopsAtTheEndsOfTheCalendar) {
    EXPECT_LT(At("2026-01-15 12:00:00"), At("2026-01-15 12:00:01"));
    EXPECT_GT(At("2027-01-01 00:00:00"), At("2026-12-31 23:59:59"));
    EXPECT_EQ(At("2026-01-15 12:00:00"), At("2026-01-15 12:00:00"));
    EXPECT_EQ(DateTime::Min() - 1s, DateTime::Min());
    EXPECT_EQ(DateTime::Max() + 1s, DateTime::Max());
    EXPECT_EQ(DateTime::Min() + TimeSpan::max(), DateTime::Max());
    EXPECT_EQ(DateTime::Max() + TimeSpan::min(), DateTime::Min());
    // The lowest signed count has no positive counterpart, so subtraction can't simply add the
    // negated span; this and the next line hold the result to the correct end.
    EXPECT_EQ(DateTime::Min() - TimeSpan::min(), DateTime::Max());
    EXPECT_EQ(DateTime::Max() - TimeSpan::max(), DateTime::Min());
    // The calendar spans 3652059 days of 86400 seconds, less one because both ends are moments
    // inside it.
    EXPECT_EQ((DateTime::Max() - DateTime::Min()).count(), 315537897599);
}

TEST(WallClock, FixedClockMovesOnlyWhenTold) {
    Engine::FixedWallClock clock(At("2026-01-15 12:00:00"));
    // Reading through the base type shows that code holding just a WallClock sees the changes made
    // to the fixed clock.
    const Engine::WallClock& asInterface = clock;
    EXPECT_EQ(asInterface.Now().ToString(), "2026-01-15 12:00:00");
    clock.Advance(std::chrono::hours(36));
    EXPECT_EQ(asInterface.Now().ToString(), "2026-01-17 00:00:00");
    clock.Set(At("2030-06-01 08:30:00"));
    EXPECT_EQ(asInterface.Now().ToString(), "2030-06-01 08:30:00");
}

TEST(WallClock, SystemClockGivesTheLocalTime) {
    const Engine::SystemWallClock clock;
    const std::time_t before = std::time(nullptr);
    const DateTime now = clock.Now();
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    bool matched = false;
    // The second may change between the calls, so the clock's answer may match any second from
    // before to after.
    for (std::time_t t = before; t <= after && !matched; ++t) {
        localtime_r(&t, &local);
        // The C library counts years from 1900 and months from 0, hence the two offsets.
        matched = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec) == now;
    }
    EXPECT_TRUE(matched) << now.ToString();
}
