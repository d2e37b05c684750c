#include "game/economy/Abbreviate.h"

#include <cmath>
#include <cstdio>

#include "platform/Decimal.h"

namespace Game {

namespace {

// Two decimals of a double, ties away from zero on the decimal digits that are printed.
std::string TwoDecimals(double value) {
    const double scaled = std::round(value * 100.0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", scaled / 100.0);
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
    if (needDot && number % Engine::Decimal(1) != Engine::Decimal(0)) {
        return number.Format("F2");
    }
    return number.Format("0");
}

std::string Abbreviate::AbbreviateNumber(int32_t number, bool /*needDot*/) {
    if (number >= 1000000000) {
        return TwoDecimals(static_cast<double>(number) / 1e9) + "B";
    }
    if (number >= 1000000) {
        return TwoDecimals(static_cast<double>(number) / 1e6) + "M";
    }
    if (number >= 1000) {
        return TwoDecimals(static_cast<double>(number) / 1e3) + "K";
    }
    return std::to_string(number);
}

} // namespace Game
