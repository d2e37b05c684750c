#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A span of time to the second. Minutes, hours and days (std::chrono) convert to it implicitly.
using TimeSpan = std::chrono::seconds;

// A local calendar date and time of day to the second, from 0001-01-01 00:00:00 to 9999-12-31 23:59:59
// (proleptic Gregorian, no time zone). The game keeps wall-clock moments in the player's profile as its
// text form; the daily quests, the free loot and the store's gasoline limit compare them with the clock.
// Arithmetic that would leave the range stops at Min() or Max() instead of failing.
class DateTime {
public:
    // Min() (0001-01-01 00:00:00).
    constexpr DateTime() = default;
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static constexpr DateTime Min() { return DateTime(0); }
    static constexpr DateTime Max() { return DateTime(kMaxSeconds); }

    // Calendar fields (month and day from 1) and the day of the year (1 to 366).
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;
    // The same day at midnight.
    DateTime Date() const;

    // Text form "YYYY-MM-DD hh:mm:ss" (never "0"); Parse reads exactly that form and nothing else.
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);
    // Min() for any text Parse refuses, such as "0", the profile's mark for no time stored.
    static DateTime ParseLenient(std::string_view text);

    // Moving by a span and the span between two moments.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_seconds - other._seconds); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._seconds == b._seconds; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a._seconds <=> b._seconds;
    }

private:
    // Seconds from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
    static constexpr int64_t kMaxSeconds = 315537897599;

    constexpr explicit DateTime(int64_t seconds) : _seconds(seconds) {}

    int64_t _seconds = 0;
};

} // namespace Engine
