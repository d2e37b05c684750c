/*
 * Shortens numbers for labels, testing limits from billion down to thousand so that the first
 * match picks the largest unit. Decimals and 32-bit integers take separate paths with the same
 * limits; negative numbers match none and get no suffix.
 */
#include "game/economy/Abbreviate.h"

#include <cstdint>
#include <cstdio>

#include "platform/Decimal.h"

namespace Game {

namespace {

// `number` in units of `unit` with two decimals, halves rounded up, in exact integer arithmetic (a
// double would put 1005 / 1000 just below the half).
std::string TwoDecimals(int32_t number, int64_t unit) {
    // Adding half a unit before dividing rounds the non-negative input to the nearest hundredth:
    // 1005 gives (100500 + 500) / 1000 = 101, printed as 1.01. The product can exceed 32 bits.
    const int64_t hundredths = (int64_t{number} * 100 + unit / 2) / unit;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return buffer;
}

} // namespace

std::string Abbreviate::AbbreviateNumber(const Engine::Decimal& number, bool needDot) {
    static const Engine::Decimal billion(1000000000);
    static const Engine::Decimal million(1000000);
    static const Engine::Decimal thousand(1000);
    if (number >= billion) {
        return (number / billion).Format("F2") + "B";
    }
    if (number >= million) {
        return (number / million).Format("F2") + "M";
    }
    if (number >= thousand) {
        return (number / thousand).Format("F2") + "K";
    }
    // The remainder by one is the fraction: 12.5 keeps two decimals, 12 does not.
    if (needDot && number % Engine::Decimal(1) != Engine::Decimal(0)) {
        return number.Format("F2");
    }
    return number.Format("0");
}

std::string Abbreviate::AbbreviateNumber(int32_t number, bool /*needDot*/) {
    if (number >= 1000000000) {
        return TwoDecimals(number, 1000000000) + "B";
    }
    if (number >= 1000000) {
        return TwoDecimals(number, 1000000) + "M";
    }
    if (number >= 1000) {
        return TwoDecimals(number, 1000) + "K";
    }
    return std::to_string(number);
}

} // namespace Game
