#include "platform/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/Log.h"

namespace Engine {

namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr uint128 Two96 = uint128{1} << 96;
constexpr uint128 MaxCoefficient = Two96 - 1;
// What a coefficient of 2^96 becomes one scale lower, rounded: the exact value lies just above ...033.5.
constexpr uint128 Two96RoundedDown = Two96 / 10 + 1;

constexpr std::array<uint64_t, 20> Pow10U64 = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

constexpr std::array<uint128, 39> Pow10U128 = [] {
    std::array<uint128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

constexpr int BitLength(uint128 v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<uint64_t>(v));
}

constexpr std::array<int, 39> Pow10Bits = [] {
    std::array<int, 39> bits{};
    for (size_t i = 0; i < bits.size(); ++i) {
        bits[i] = BitLength(Pow10U128[i]);
    }
    return bits;
}();

// Division by a power of ten as two multiplications (Moller and Granlund, "Improved division by
// invariant integers"): a hardware 128-by-64-bit division costs several times more and dominates the
// rounding of sums and products.
struct Reciprocal {
    uint64_t divisor; // 10^k shifted left until its top bit is set
    uint64_t inverse; // floor((2^128 - 1) / divisor) - 2^64
    int shift;
};

constexpr std::array<Reciprocal, 20> Pow10Reciprocals = [] {
    std::array<Reciprocal, 20> r{};
    for (size_t k = 1; k < r.size(); ++k) {
        const int shift = std::countl_zero(Pow10U64[k]);
        const uint64_t d = Pow10U64[k] << shift;
        r[k] = {d, static_cast<uint64_t>(~uint128{0} / d - (uint128{1} << 64)), shift};
    }
    return r;
}();

// (u1 * 2^64 + u0) / r.divisor, for u1 < r.divisor.
inline uint64_t DivStep(uint64_t u1, uint64_t u0, const Reciprocal& r, uint64_t& rem) {
    const uint128 q = uint128{r.inverse} * u1 + ((uint128{u1} << 64) | u0);
    uint64_t q1 = static_cast<uint64_t>(q >> 64) + 1;
    const auto q0 = static_cast<uint64_t>(q);
    uint64_t rr = u0 - q1 * r.divisor;
    if (rr > q0) {
        --q1;
        rr += r.divisor;
    }
    if (rr >= r.divisor) {
        ++q1;
        rr -= r.divisor;
    }
    rem = rr;
    return q1;
}

// A 256-bit unsigned scratch number for the exact intermediate results that do not fit 128 bits
// (a 96 x 96-bit product, an operand scaled up by 10^28, a float scaled for its digits).
struct Wide {
    std::array<uint64_t, 4> w{};

    constexpr Wide() = default;
    constexpr explicit Wide(uint128 v) : w{static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64), 0, 0} {}

    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool FitsIn96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    uint128 Low128() const { return (uint128{w[1]} << 64) | w[0]; }

    int BitLength() const {
        for (int i = 3; i >= 0; --i) {
            if (w[i] != 0) {
                return i * 64 + 64 - std::countl_zero(w[i]);
            }
        }
        return 0;
    }

    // Callers keep every product below 2^256.
    constexpr void MulSmall(uint64_t m) {
        uint64_t carry = 0;
        for (uint64_t& limb : w) {
            const uint128 p = uint128{limb} * m + carry;
            limb = static_cast<uint64_t>(p);
            carry = static_cast<uint64_t>(p >> 64);
        }
    }

    void MulPow10(int n) {
        while (n > 0) {
            const int k = std::min(n, 19);
            MulSmall(Pow10U64[k]);
            n -= k;
        }
    }

    // Floor division by 10^k, 1 <= k <= 19; gives the remainder. The numerator is shifted on the fly by
    // the divisor's normalising shift, one limb longer than the value.
    uint64_t DivPow10Chunk(int k) {
        const Reciprocal& r = Pow10Reciprocals[static_cast<size_t>(k)];
        const int s = r.shift;
        int top = 3;
        while (top > 0 && w[top] == 0) {
            --top;
        }
        uint64_t rem = s != 0 ? w[top] >> (64 - s) : 0;
        for (int i = top; i >= 0; --i) {
            uint64_t limb = w[i] << s;
            if (s != 0 && i > 0) {
                limb |= w[i - 1] >> (64 - s);
            }
            w[i] = DivStep(rem, limb, r, rem);
        }
        return rem >> s;
    }

    // Floor division; true when the remainder was not zero.
    bool DivPow10(int n) {
        bool inexact = false;
        while (n > 0) {
            const int k = std::min(n, 19);
            inexact = DivPow10Chunk(k) != 0 || inexact;
            n -= k;
        }
        return inexact;
    }

    // The divisor is below 2^96, so a remainder shifted by 32 bits still fits 128.
    uint128 Mod(uint128 d) const {
        uint128 rem = 0;
        for (int i = 7; i >= 0; --i) {
            const auto chunk = static_cast<uint32_t>(w[i / 2] >> (32 * (i % 2)));
            rem = ((rem << 32) | chunk) % d;
        }
        return rem;
    }

    void ShiftLeft(int n) {
        const int limbs = n / 64;
        const int bits = n % 64;
        for (int i = 3; i >= 0; --i) {
            const int src = i - limbs;
            uint64_t v = 0;
            if (src >= 0) {
                v = w[src] << bits;
                if (bits != 0 && src > 0) {
                    v |= w[src - 1] >> (64 - bits);
                }
            }
            w[i] = v;
        }
    }

    // Floor division by 2^n; true when a one bit was shifted out.
    bool ShiftRight(int n) {
        if (n >= 256) {
            const bool inexact = !IsZero();
            w = {};
            return inexact;
        }
        const int limbs = n / 64;
        const int bits = n % 64;
        bool inexact = false;
        for (int i = 0; i < limbs; ++i) {
            inexact = inexact || w[i] != 0;
        }
        if (bits != 0) {
            inexact = inexact || (w[limbs] & ((uint64_t{1} << bits) - 1)) != 0;
        }
        for (int i = 0; i < 4; ++i) {
            const int src = i + limbs;
            uint64_t v = 0;
            if (src < 4) {
                v = w[src] >> bits;
                if (bits != 0 && src + 1 < 4) {
                    v |= w[src + 1] << (64 - bits);
                }
            }
            w[i] = v;
        }
        return inexact;
    }

    void Add(const Wide& o) {
        uint64_t carry = 0;
        for (size_t i = 0; i < 4; ++i) {
            const uint128 s = uint128{w[i]} + o.w[i] + carry;
            w[i] = static_cast<uint64_t>(s);
            carry = static_cast<uint64_t>(s >> 64);
        }
    }

    // Requires *this >= o.
    void Sub(const Wide& o) {
        uint64_t borrow = 0;
        for (size_t i = 0; i < 4; ++i) {
            const uint128 d = uint128{w[i]} - o.w[i] - borrow;
            w[i] = static_cast<uint64_t>(d);
            borrow = (d >> 64) != 0 ? 1 : 0;
        }
    }

    friend int Compare(const Wide& a, const Wide& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.w[i] != b.w[i]) {
                return a.w[i] < b.w[i] ? -1 : 1;
            }
        }
        return 0;
    }
};

Wide Multiply(uint128 x, uint128 y) {
    const std::array<uint64_t, 2> a{static_cast<uint64_t>(x), static_cast<uint64_t>(x >> 64)};
    const std::array<uint64_t, 2> b{static_cast<uint64_t>(y), static_cast<uint64_t>(y >> 64)};
    Wide r;
    for (size_t i = 0; i < 2; ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < 2; ++j) {
            const uint128 p = uint128{a[i]} * b[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<uint64_t>(p);
            carry = static_cast<uint64_t>(p >> 64);
        }
        r.w[i + 2] = carry;
    }
    return r;
}

// 2^96 * 10^n: a value below entry n fits 96 bits once its last n digits are dropped. Every exact
// intermediate (a sum or a product of two coefficients) is below the last entry.
constexpr std::array<Wide, 31> FitLimits = [] {
    std::array<Wide, 31> limits{};
    Wide v(Two96);
    for (Wide& limit : limits) {
        limit = v;
        v.MulSmall(10);
    }
    return limits;
}();

// Divides v by 10^n (n >= 1) and tells how the dropped digits compare with half a unit of the new last
// digit: below (-1), exactly (0) or above (1).
int DropDigits(Wide& v, int n) {
    bool sticky = false;
    while (n > 19) {
        sticky = v.DivPow10Chunk(19) != 0 || sticky;
        n -= 19;
    }
    const uint64_t rem = v.DivPow10Chunk(n);
    const uint64_t half = Pow10U64[n] / 2;
    if (rem != half) {
        return rem > half ? 1 : -1;
    }
    return sticky ? 1 : 0;
}

enum class Rounding { TowardZero, HalfEven, HalfAwayFromZero, Floor, Ceiling };

} // namespace

// The one door from the free helpers below to the private representation.
struct DecimalAccess {
    static uint128 Coefficient(Decimal d) { return (uint128{d._hi} << 64) | d._lo; }
    static Decimal Make(uint128 coefficient, int scale, bool negative) {
        return Decimal(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64), scale,
                       negative);
    }
};

namespace {

uint128 Coefficient(Decimal d) {
    return DecimalAccess::Coefficient(d);
}

Decimal Make(uint128 coefficient, int scale, bool negative) {
    return DecimalAccess::Make(coefficient, scale, negative);
}

Decimal Saturated(bool negative, std::string_view operation) {
    Log::Current().Errorf("Decimal overflow in {}", operation);
    return negative ? Decimal::MinValue() : Decimal::MaxValue();
}

// Gives the exact value v * 10^-scale at the largest scale <= 28 whose coefficient fits 96 bits, rounding
// the dropped digits half to even; saturates when even scale 0 does not fit.
[[gnu::noinline]] Decimal Fit(Wide v, int scale, bool negative, std::string_view operation) {
    int fitDrop = 0;
    const int bits = v.BitLength();
    if (bits > 96) {
        // 1233 / 4096 is just under log10(2): the estimate never exceeds the digits that must go.
        fitDrop = ((bits - 97) * 1233) >> 12;
        while (fitDrop + 1 < static_cast<int>(FitLimits.size()) && Compare(v, FitLimits[fitDrop]) >= 0) {
            ++fitDrop;
        }
    }
    const int drop = std::max(fitDrop, scale - Decimal::MaxScale);
    if (drop > scale) {
        return Saturated(negative, operation);
    }
    if (drop == 0) {
        return Make(v.Low128(), scale, negative);
    }
    const int half = DropDigits(v, drop);
    uint128 c = v.Low128();
    int newScale = scale - drop;
    if (half > 0 || (half == 0 && (c & 1) != 0)) {
        ++c;
        if (c == Two96) {
            if (newScale == 0) {
                return Saturated(negative, operation);
            }
            c = Two96RoundedDown;
            --newScale;
        }
    }
    return Make(c, newScale, negative);
}

inline Decimal Fit(uint128 v, int scale, bool negative, std::string_view operation) {
    if (scale <= Decimal::MaxScale && v <= MaxCoefficient) {
        return Make(v, scale, negative);
    }
    return Fit(Wide(v), scale, negative, operation);
}

[[gnu::noinline]] Decimal AddWide(uint128 ca, int sa, bool na, uint128 cb, int sb, bool nb,
                                  std::string_view operation) {
    const int scale = std::max(sa, sb);
    Wide a(ca);
    Wide b(cb);
    a.MulPow10(scale - sa);
    b.MulPow10(scale - sb);
    if (na == nb) {
        a.Add(b);
        return Fit(a, scale, na, operation);
    }
    if (Compare(a, b) >= 0) {
        a.Sub(b);
        return Fit(a, scale, na, operation);
    }
    b.Sub(a);
    return Fit(b, scale, nb, operation);
}

// Multiplies c by 10^n when the product stays below 2^127, so that adding a 96-bit value cannot wrap.
inline bool ScaleUp(uint128& c, int n) {
    if (BitLength(c) + Pow10Bits[n] > 127) {
        return false;
    }
    c *= Pow10U128[n];
    return true;
}

Decimal Add(Decimal a, Decimal b, bool negateB, std::string_view operation) {
    uint128 ca = Coefficient(a);
    uint128 cb = Coefficient(b);
    const int sa = a.Scale();
    const int sb = b.Scale();
    const bool na = a.IsNegative();
    const bool nb = b.IsNegative() != negateB && !b.IsZero();
    if (sa < sb ? !ScaleUp(ca, sb - sa) : (sb < sa && !ScaleUp(cb, sa - sb))) {
        return AddWide(Coefficient(a), sa, na, Coefficient(b), sb, nb, operation);
    }
    const int scale = std::max(sa, sb);
    if (na == nb) {
        return Fit(ca + cb, scale, na, operation);
    }
    if (ca >= cb) {
        return Fit(ca - cb, scale, na, operation);
    }
    return Fit(cb - ca, scale, nb, operation);
}

int CompareMagnitude(Decimal a, Decimal b) {
    uint128 ca = Coefficient(a);
    uint128 cb = Coefficient(b);
    const int sa = a.Scale();
    const int sb = b.Scale();
    // A coefficient that cannot be scaled up within 127 bits is beyond any 96-bit one.
    if (sa < sb && !ScaleUp(ca, sb - sa)) {
        return 1;
    }
    if (sb < sa && !ScaleUp(cb, sa - sb)) {
        return -1;
    }
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

Decimal RoundTo(Decimal d, int decimals, Rounding mode) {
    if (d.Scale() <= decimals) {
        return d;
    }
    const int drop = d.Scale() - decimals;
    const uint128 c = Coefficient(d);
    const uint128 divisor = Pow10U128[drop];
    uint128 q = c / divisor;
    const uint128 r = c - q * divisor;
    bool up = false;
    switch (mode) {
    case Rounding::TowardZero:
        break;
    case Rounding::HalfEven:
        up = r * 2 > divisor || (r * 2 == divisor && (q & 1) != 0);
        break;
    case Rounding::HalfAwayFromZero:
        up = r * 2 >= divisor;
        break;
    case Rounding::Floor:
        up = r != 0 && d.IsNegative();
        break;
    case Rounding::Ceiling:
        up = r != 0 && !d.IsNegative();
        break;
    }
    if (up) {
        ++q;
    }
    return Make(q, decimals, d.IsNegative());
}

int ClampDecimals(int decimals) {
    if (decimals < 0) {
        Log::Current().Errorf("Decimal rounding to {} decimals", decimals);
        return 0;
    }
    return decimals;
}

// Writes the digits of c (at most 29) ending at `end`; returns where they start.
char* WriteDigits(uint128 c, char* end) {
    char* p = end;
    uint64_t low;
    uint64_t high = 0;
    if ((c >> 64) == 0) {
        low = static_cast<uint64_t>(c);
    } else {
        // c < 2^96, so its high limb is below 10^19 (a normalised divisor) and one step divides.
        high = DivStep(static_cast<uint64_t>(c >> 64), static_cast<uint64_t>(c), Pow10Reciprocals[19], low);
        for (int i = 0; i < 19; ++i) {
            *--p = static_cast<char>('0' + low % 10);
            low /= 10;
        }
        low = high;
    }
    do {
        *--p = static_cast<char>('0' + low % 10);
        low /= 10;
    } while (low != 0);
    return p;
}

// Rounds |x| = mantissa * 2^exponent to `digits` significant digits (fewer below 10^-28+digits), half to
// even, as the conversions from binary floating point do; trailing zeros are dropped.
Decimal FromBinary(uint64_t mantissa, int exponent, bool negative, int digits, std::string_view operation) {
    if (mantissa == 0) {
        return Decimal();
    }
    if (64 - std::countl_zero(mantissa) + exponent >= 98) {
        return Saturated(negative, operation);
    }
    // floor(2 * x * 10^s), and whether that floor dropped anything: the last bit is the half.
    bool inexact = false;
    const auto scaled = [&](int s) {
        Wide v(uint128{mantissa} << 1);
        inexact = false;
        if (exponent > 0) {
            v.ShiftLeft(exponent);
        }
        if (s > 0) {
            v.MulPow10(s);
        } else if (s < 0) {
            inexact = v.DivPow10(-s);
        }
        if (exponent < 0) {
            inexact = v.ShiftRight(-exponent) || inexact;
        }
        return v;
    };
    const Wide upper(uint128{Pow10U64[digits]} << 1);
    const Wide lower(uint128{Pow10U64[digits - 1]} << 1);
    const double x = std::ldexp(static_cast<double>(mantissa), exponent);
    int s = std::min(digits - 1 - static_cast<int>(std::floor(std::log10(x))), Decimal::MaxScale);
    Wide t = scaled(s);
    while (Compare(t, upper) >= 0) {
        t = scaled(--s);
    }
    while (Compare(t, lower) < 0 && s < Decimal::MaxScale) {
        t = scaled(++s);
    }
    uint64_t q = t.w[0] >> 1;
    if ((t.w[0] & 1) != 0 && (inexact || (q & 1) != 0)) {
        ++q;
    }
    if (q == Pow10U64[digits]) {
        q = Pow10U64[digits - 1];
        --s;
    }
    if (q == 0) {
        return Decimal();
    }
    if (s < 0) {
        const uint128 c = uint128{q} * Pow10U128[-s];
        if (c > MaxCoefficient) {
            return Saturated(negative, operation);
        }
        return Make(c, 0, negative);
    }
    while (s > 0 && q % 10 == 0) {
        q /= 10;
        --s;
    }
    return Make(q, s, negative);
}

// The value rounded half to even to `precision` significant bits: mantissa * 2^exponent.
// The powers of ten a float or a double holds exactly (5^10 < 2^24, 5^22 < 2^53).
constexpr std::array<float, 11> ExactPow10Float = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                   1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr std::array<double, 23> ExactPow10Double = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
template <typename T> constexpr const auto& ExactPow10() {
    if constexpr (std::is_same_v<T, float>) {
        return ExactPow10Float;
    } else {
        return ExactPow10Double;
    }
}

template <typename T> T ToBinary(Decimal d, int precision) {
    const uint128 c = Coefficient(d);
    if (c == 0) {
        return T{0};
    }
    // A coefficient and a power of ten that the binary type holds exactly: one division of exact values
    // is rounded to nearest even, as the long way below rounds.
    constexpr const auto& pow10 = ExactPow10<T>();
    if (c < (uint128{1} << precision) && static_cast<size_t>(d.Scale()) < pow10.size()) {
        const T magnitude = static_cast<T>(static_cast<uint64_t>(c)) / pow10[static_cast<size_t>(d.Scale())];
        return d.IsNegative() ? -magnitude : magnitude;
    }
    // Shifting by k leaves floor(c * 2^k / 10^scale) with precision + 1 or + 2 bits.
    int k = precision + 1 - (BitLength(c) - Pow10Bits[d.Scale()]);
    Wide n(c);
    if (k > 0) {
        n.ShiftLeft(k);
    }
    bool inexact = n.DivPow10(d.Scale());
    if (k < 0) {
        inexact = n.ShiftRight(-k) || inexact;
    }
    if (n.BitLength() == precision + 2) {
        inexact = n.ShiftRight(1) || inexact;
        --k;
    }
    uint64_t mantissa = n.w[0] >> 1;
    if ((n.w[0] & 1) != 0 && (inexact || (mantissa & 1) != 0)) {
        ++mantissa;
    }
    const T magnitude = std::ldexp(static_cast<T>(mantissa), 1 - k);
    return d.IsNegative() ? -magnitude : magnitude;
}

bool IsAsciiSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

Decimal Decimal::FromFloat(float value) {
    if (std::isnan(value)) {
        Log::Current().Error("Decimal conversion from float NaN");
        return Decimal();
    }
    if (std::isinf(value)) {
        return Saturated(value < 0, "conversion from float");
    }
    int exponent = 0;
    const float fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 24));
    return FromBinary(mantissa, exponent - 24, std::signbit(value), 7, "conversion from float");
}

Decimal Decimal::FromDouble(double value) {
    if (std::isnan(value)) {
        Log::Current().Error("Decimal conversion from double NaN");
        return Decimal();
    }
    if (std::isinf(value)) {
        return Saturated(value < 0, "conversion from double");
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    return FromBinary(mantissa, exponent - 53, std::signbit(value), 15, "conversion from double");
}

Decimal Decimal::FromScaled(int64_t coefficient, int scale) {
    if (scale < 0 || scale > MaxScale) {
        Log::Current().Errorf("Decimal scale {} is out of range 0 to {}", scale, MaxScale);
        return Decimal();
    }
    const Decimal whole(coefficient);
    return Make(Coefficient(whole), scale, whole.IsNegative());
}

Decimal operator+(Decimal a, Decimal b) {
    return Add(a, b, false, "addition");
}

Decimal operator-(Decimal a, Decimal b) {
    return Add(a, b, true, "subtraction");
}

Decimal operator*(Decimal a, Decimal b) {
    const bool negative = a._negative != b._negative;
    const int scale = a._scale + b._scale;
    if (a._hi == 0 && b._hi == 0) {
        return Fit(uint128{a._lo} * b._lo, scale, negative, "multiplication");
    }
    const Wide product = Multiply(Coefficient(a), Coefficient(b));
    return Fit(product, scale, negative, "multiplication");
}

Decimal operator/(Decimal a, Decimal b) {
    if (b.IsZero()) {
        Log::Current().Error("Decimal division by zero");
        return Decimal();
    }
    const bool negative = a._negative != b._negative;
    const uint128 divisor = Coefficient(b);
    int scale = a._scale - b._scale;
    uint128 q = Coefficient(a) / divisor;
    uint128 r = Coefficient(a) - q * divisor;
    const bool exact = r == 0;
    // More quotient digits while the remainder lasts, up to the largest scale whose coefficient fits.
    while (r != 0 && scale < Decimal::MaxScale) {
        int k = std::min(9, Decimal::MaxScale - scale);
        while (k > 0 && (q + 1) * Pow10U64[k] > Two96) {
            --k;
        }
        if (k == 0) {
            const uint128 rr = r * 10;
            const uint128 digit = rr / divisor;
            if (q * 10 + digit <= MaxCoefficient) {
                q = q * 10 + digit;
                r = rr - digit * divisor;
                ++scale;
            }
            break;
        }
        const uint128 rr = r * Pow10U64[k];
        const uint128 digits = rr / divisor;
        q = q * Pow10U64[k] + digits;
        r = rr - digits * divisor;
        scale += k;
    }
    if (scale < 0) {
        // Whole quotient digits are still missing: exact ones can be appended, inexact ones mean the
        // quotient did not fit even at scale 0.
        if (r != 0 || !ScaleUp(q, -scale) || q > MaxCoefficient) {
            return Saturated(negative, "division");
        }
        return Make(q, 0, negative);
    }
    if (r != 0 && (r * 2 > divisor || (r * 2 == divisor && (q & 1) != 0))) {
        ++q;
        if (q == Two96) {
            if (scale == 0) {
                return Saturated(negative, "division");
            }
            q = Two96RoundedDown;
            --scale;
        }
    }
    if (!exact) {
        // An inexact quotient carries no meaningful trailing zeros (1 / 4 is 0.25, not 0.250000000).
        while (scale > 0 && (q >> 64) == 0 && static_cast<uint64_t>(q) % 10 == 0) {
            q = static_cast<uint64_t>(q) / 10;
            --scale;
        }
        while (scale > 0 && q % 10 == 0) {
            q /= 10;
            --scale;
        }
    }
    return Make(q, scale, negative);
}

Decimal operator%(Decimal a, Decimal b) {
    if (b.IsZero()) {
        Log::Current().Error("Decimal division by zero in modulo");
        return Decimal();
    }
    const int cmp = CompareMagnitude(a, b);
    if (cmp < 0) {
        return a;
    }
    const int scale = std::max(a._scale, b._scale);
    if (cmp == 0) {
        return Make(0, scale, false);
    }
    // |a| > |b|: b's scaled coefficient is below a's, so it still fits 96 bits.
    Wide wa(Coefficient(a));
    Wide wb(Coefficient(b));
    wa.MulPow10(scale - a._scale);
    wb.MulPow10(scale - b._scale);
    const uint128 divisor = wb.Low128();
    const uint128 r = wa.w[2] == 0 && wa.w[3] == 0 ? wa.Low128() % divisor : wa.Mod(divisor);
    return Make(r, scale, a._negative);
}

bool operator==(Decimal a, Decimal b) {
    return a._negative == b._negative && CompareMagnitude(a, b) == 0;
}

std::weak_ordering operator<=>(Decimal a, Decimal b) {
    if (a._negative != b._negative) {
        return a._negative ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    const int cmp = a._negative ? CompareMagnitude(b, a) : CompareMagnitude(a, b);
    return cmp < 0 ? std::weak_ordering::less
                   : (cmp > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}

Decimal Decimal::Floor(Decimal value) {
    return RoundTo(value, 0, Rounding::Floor);
}

Decimal Decimal::Ceiling(Decimal value) {
    return RoundTo(value, 0, Rounding::Ceiling);
}

Decimal Decimal::Truncate(Decimal value) {
    return RoundTo(value, 0, Rounding::TowardZero);
}

Decimal Decimal::Round(Decimal value, int decimals) {
    return RoundTo(value, ClampDecimals(decimals), Rounding::HalfEven);
}

Decimal Decimal::RoundAwayFromZero(Decimal value, int decimals) {
    return RoundTo(value, ClampDecimals(decimals), Rounding::HalfAwayFromZero);
}

int32_t Decimal::ToInt32() const {
    uint128 whole = Coefficient(*this);
    if (_scale > 0) {
        whole = _hi == 0 && _scale <= 19 ? uint128{_lo / Pow10U64[_scale]} : whole / Pow10U128[_scale];
    }
    constexpr uint128 limit = uint128{std::numeric_limits<int32_t>::max()};
    if (whole > limit + (_negative ? 1 : 0)) {
        Log::Current().Errorf("Decimal overflow in conversion to int32: {}", ToString());
        return _negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    const auto magnitude = static_cast<int64_t>(whole);
    return static_cast<int32_t>(_negative ? -magnitude : magnitude);
}

float Decimal::ToFloat() const {
    return ToBinary<float>(*this, std::numeric_limits<float>::digits);
}

double Decimal::ToDouble() const {
    return ToBinary<double>(*this, std::numeric_limits<double>::digits);
}

std::string Decimal::ToString() const {
    char buffer[32];
    char* const last = buffer + sizeof buffer;
    const char* const first = WriteDigits(Coefficient(*this), last);
    const char* const end = last;
    const int count = static_cast<int>(end - first);
    std::string text;
    text.reserve(static_cast<size_t>(count + _scale + 3));
    if (_negative) {
        text += '-';
    }
    if (count <= _scale) {
        text += "0.";
        text.append(static_cast<size_t>(_scale - count), '0');
        text.append(first, end);
    } else {
        text.append(first, end - _scale);
        if (_scale > 0) {
            text += '.';
            text.append(end - _scale, end);
        }
    }
    return text;
}

std::string Decimal::Format(std::string_view format) const {
    int decimals = -1;
    if (format == "0") {
        decimals = 0;
    } else if (!format.empty() && format.size() <= 3 && (format[0] == 'F' || format[0] == 'f')) {
        // "F" alone has the invariant culture's two decimals.
        decimals = format.size() == 1 ? 2 : 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (!IsDigit(format[i])) {
                decimals = -1;
                break;
            }
            decimals = decimals * 10 + (format[i] - '0');
        }
    }
    if (decimals < 0) {
        Log::Current().Errorf("Decimal format \"{}\" is not known", format);
        return ToString();
    }
    const Decimal rounded = RoundTo(*this, decimals, Rounding::HalfAwayFromZero);
    std::string text = rounded.ToString();
    if (decimals > rounded._scale) {
        if (rounded._scale == 0) {
            text += '.';
        }
        text.append(static_cast<size_t>(decimals - rounded._scale), '0');
    }
    return text;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsAsciiSpace(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }
    uint128 c = 0;
    int scale = 0;
    bool anyDigit = false;
    size_t i = begin;
    for (; i < end && IsDigit(text[i]); ++i) {
        anyDigit = true;
        c = c * 10 + static_cast<unsigned>(text[i] - '0');
        if (c > MaxCoefficient) {
            return std::nullopt;
        }
    }
    // Fractional digits beyond what fits are rounded half to even: the first one left out decides, the
    // rest only break a tie.
    int firstDropped = 0;
    bool droppedAny = false;
    bool sticky = false;
    if (i < end && text[i] == '.') {
        for (++i; i < end && IsDigit(text[i]); ++i) {
            anyDigit = true;
            const auto digit = static_cast<unsigned>(text[i] - '0');
            if (droppedAny) {
                sticky = sticky || digit != 0;
                continue;
            }
            const uint128 next = c * 10 + digit;
            if (scale < MaxScale && next <= MaxCoefficient) {
                c = next;
                ++scale;
            } else {
                droppedAny = true;
                firstDropped = static_cast<int>(digit);
            }
        }
    }
    if (!anyDigit || i != end) {
        return std::nullopt;
    }
    if (firstDropped > 5 || (firstDropped == 5 && (sticky || (c & 1) != 0))) {
        ++c;
        if (c == Two96) {
            if (scale == 0) {
                return std::nullopt;
            }
            c = Two96RoundedDown;
            --scale;
        }
    }
    return Make(c, scale, negative);
}

} // namespace Engine
