#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The game's exact number: health, attack, damage and every upgrade value. A sign, a 96-bit unsigned
// coefficient and a power-of-ten scale 0..28, with the semantics of .NET's System.Decimal: sums,
// differences and products are exact while they fit, and only a result that does not fit 96 bits is
// rounded half to even. Failures (overflow, division by zero, bad conversions) never throw or wrap: they
// write one error line to Engine::Log::Current() and give a saturated or zero value. Used by the whole
// game layer; the profile stores a value as its ToString() text and reads it back with Parse().
class Decimal {
public:
    static constexpr int MaxScale = 28;

    // Construction: zero, any integer exactly (implicit, like the game's integer literals), floats kept
    // to 7 significant digits and doubles to 15, or a coefficient with its scale (1.50 is {150, 2}).
    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value);
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);
    static Decimal FromScaled(int64_t coefficient, int scale);
    static constexpr Decimal MaxValue() { return Decimal(~uint64_t{0}, ~uint32_t{0}, 0, false); }
    static constexpr Decimal MinValue() { return Decimal(~uint64_t{0}, ~uint32_t{0}, 0, true); }

    // The parts: digits after the point as written (1.50 has scale 2), the sign (zero is never negative).
    constexpr int Scale() const { return _scale; }
    constexpr bool IsNegative() const { return _negative; }
    constexpr bool IsZero() const { return _lo == 0 && _hi == 0; }

    // Exact arithmetic; % takes the sign of the dividend.
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend Decimal operator%(Decimal a, Decimal b);
    constexpr Decimal operator-() const { return IsZero() ? *this : Decimal(_lo, _hi, _scale, !_negative); }
    constexpr Decimal operator+() const { return *this; }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }
    Decimal& operator%=(Decimal other) { return *this = *this % other; }

    // Comparison by value: 1.0 == 1.00.
    friend bool operator==(Decimal a, Decimal b);
    friend std::weak_ordering operator<=>(Decimal a, Decimal b);

    // Rounding to whole numbers (scale 0) or to a number of decimals, and the small helpers.
    static Decimal Abs(Decimal value) { return value.IsNegative() ? -value : value; }
    static Decimal Floor(Decimal value);
    static Decimal Ceiling(Decimal value);
    static Decimal Truncate(Decimal value);
    static Decimal Round(Decimal value, int decimals = 0);
    static Decimal RoundAwayFromZero(Decimal value, int decimals = 0);
    static Decimal Min(Decimal a, Decimal b) { return b < a ? b : a; }
    static Decimal Max(Decimal a, Decimal b) { return a < b ? b : a; }

    // Conversions: to int32 truncating toward zero (saturating), to the nearest float or double.
    int32_t ToInt32() const;
    float ToFloat() const;
    double ToDouble() const;

    // Text: the plain invariant form keeping the scale ("1.50", "-0.001"); the formats "F0".."F99" ("F" is
    // "F2") and "0", rounding half away from zero; the exact reading of [sign] digits [. digits] between
    // optional ASCII white space (extra fractional digits rounded half to even; nullopt for anything else).
    std::string ToString() const;
    std::string Format(std::string_view format) const;
    static std::optional<Decimal> Parse(std::string_view text);

private:
    constexpr Decimal(uint64_t lo, uint32_t hi, int scale, bool negative)
        : _lo(lo), _hi(hi), _scale(static_cast<uint8_t>(scale)), _negative(negative && (lo != 0 || hi != 0)) {
    }
    friend struct DecimalAccess;

    uint64_t _lo = 0; // coefficient, low 64 bits
    uint32_t _hi = 0; // coefficient, high 32 bits
    uint8_t _scale = 0;
    bool _negative = false;
};

template <std::integral T>
requires(!std::same_as<T, bool>) constexpr Decimal::Decimal(T value) {
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            _negative = true;
            _lo = uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value));
            return;
        }
    }
    _lo = static_cast<uint64_t>(value);
}

static_assert(sizeof(Decimal) == 16);
static_assert(std::is_trivially_copyable_v<Decimal>);

} // namespace Engine
