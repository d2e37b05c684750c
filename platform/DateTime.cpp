/*
 * Turns calendar fields and the fixed text form into one count of seconds since 0001-01-01, the
 * only state a DateTime holds, and back again. Input enters through FromParts, where Parse also
 * ends; date getters go back through CalendarDate, while time getters take remainders of the
 * count. Those remainders rely on the count never being negative, which the clamping in the span
 * operators preserves.
 */
#include "platform/DateTime.h"

#include <limits>

#include <fmt/format.h>

namespace Engine {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 (the clock library's origin) to 0001-01-01.
const std::chrono::sys_days kFirstDay = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

// Division drops the time of day: 86399 is still 0001-01-01, 86400 is 0001-01-02.
std::chrono::year_month_day CalendarDate(int64_t seconds) {
    return std::chrono::year_month_day(kFirstDay + std::chrono::days(seconds / kSecondsPerDay));
}

// Reads exactly `count` ASCII digits; no sign, no spaces.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    // The caller must ensure that pos + count lies within the text; `out` stays untouched on
    // failure.
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}
} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    // A day below 1 becomes 0, which ok() refuses, instead of a negative number wrapping in the
    // unsigned cast.
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day < 1 ? 0 : day))};
    // Month lengths and leap years are checked here: 2023-02-29 fails, 2024-02-29 passes.
    if (!date.ok()) {
        return std::nullopt;
    }
    const int64_t days = (std::chrono::sys_days(date) - kFirstDay).count();
    return DateTime(days * kSecondsPerDay + int64_t(hour) * 3600 + int64_t(minute) * 60 + second);
}

int DateTime::Year() const {
    return int(CalendarDate(_seconds).year());
}

int DateTime::Month() const {
    return int(unsigned(CalendarDate(_seconds).month()));
}

int DateTime::Day() const {
    return int(unsigned(CalendarDate(_seconds).day()));
}

int DateTime::Hour() const {
    return int(_seconds % kSecondsPerDay / 3600);
}

int DateTime::Minute() const {
    // Whole days are multiples of 3600, so they need no separate removal.
    return int(_seconds % 3600 / 60);
}

int DateTime::Second() const {
    return int(_seconds % 60);
}

int DateTime::DayOfYear() const {
    const std::chrono::sys_days newYear(CalendarDate(_seconds).year() / 1 / 1);
    return int((kFirstDay + std::chrono::days(_seconds / kSecondsPerDay) - newYear).count()) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(_seconds - _seconds % kSecondsPerDay);
}

std::string DateTime::ToString() const {
    const auto date = CalendarDate(_seconds);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // "YYYY-MM-DD hh:mm:ss"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length check above keeps these offsets in bounds; ranges are left to FromParts, so month
    // 13 gets past here and fails there.
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    return FromParts(year, month, day, hour, minute, second);
}

DateTime DateTime::ParseLenient(std::string_view text) {
    return Parse(text).value_or(Min());
}

DateTime DateTime::operator+(TimeSpan span) const {
    const int64_t delta = span.count();
    // Comparing with the room left, rather than adding first, keeps a huge span from overflowing.
    if (delta > kMaxSeconds - _seconds) {
        return Max();
    }
    if (delta < -_seconds) {
        return Min();
    }
    return DateTime(_seconds + delta);
}

DateTime DateTime::operator-(TimeSpan span) const {
    const int64_t delta = span.count();
    // This value has no positive counterpart, so negating it would overflow; subtracting it lands
    // far past the end anyway.
    if (delta == std::numeric_limits<int64_t>::min()) {
        return Max();
    }
    return *this + TimeSpan(-delta);
}

} // namespace Engine
