#pragma once

#include <cstdint>
#include <string>

namespace Engine {
class Decimal;
}

namespace Game {

// The number shortener of every counter and value label: K, M and B with two decimals.
class Abbreviate {
public:
    // Exact decimal arithmetic; below 1000 two decimals only when needDot and there is a fraction.
    static std::string AbbreviateNumber(const Engine::Decimal& number, bool needDot);
    // needDot is ignored: below 1000 the integer is written whole.
    static std::string AbbreviateNumber(int32_t number, bool needDot = false);
};

} // namespace Game
