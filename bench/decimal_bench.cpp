/*
 * Times decimal arithmetic, parsing and formatting one operation per iteration. The operands are
 * parsed before the timed loop starts, so the arithmetic and formatting runs measure no parsing.
 * The binary operations share one loop that walks a fixed table of eight values, and the parse and
 * format runs cycle through their inputs in the same way.
 */
#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/Decimal.h"

namespace {

using Engine::Decimal;

// Values of the shapes a battle produces: health and damage with a few decimals, percentages, upgrade
// steps of mixed scales.
std::array<Decimal, 8> GameValues() {
    // Each parse result is dereferenced unchecked, so every text here must be a valid decimal.
    return {*Decimal::Parse("1234.56"),    *Decimal::Parse("0.15"),    *Decimal::Parse("250"),
            *Decimal::Parse("99.9"),       *Decimal::Parse("-17.125"), *Decimal::Parse("1000000.5"),
            *Decimal::Parse("3.14159265"), *Decimal::Parse("0.1")};
}

// The 28-digit values division leaves behind: sums and products of these must be rounded.
std::array<Decimal, 8> FullPrecisionValues() {
    return {
        *Decimal::Parse("0.3333333333333333333333333333"), *Decimal::Parse("1234.56"),
        *Decimal::Parse("6.6666666666666666666666666667"), *Decimal::Parse("-0.1428571428571428571428571429"),
        *Decimal::Parse("7922816251426433759354395.0335"), *Decimal::Parse("2.5"),
        *Decimal::Parse("0.0000000000000000000000000001"), *Decimal::Parse("99.9")};
}

// The masks wrap the index without a division and rely on the table holding exactly eight values.
// The offset of 3 never pairs an element with itself: i = 0 takes values 0 and 3, i = 6 takes 6
// and 1. DoNotOptimize keeps the unused result from being discarded.
template <typename Op> void RunBinary(benchmark::State& state, const std::array<Decimal, 8>& values, Op op) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(values[i & 7], values[(i + 3) & 7]));
        ++i;
    }
}

constexpr auto Add = [](Decimal a, Decimal b) { return a + b; };
constexpr auto Multiply = [](Decimal a, Decimal b) { return a * b; };
constexpr auto Divide = [](Decimal a, Decimal b) { return a / b; };

void BM_DecimalAdd(benchmark::State& state) {
    RunBinary(state, GameValues(), Add);
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalAddFullPrecision(benchmark::State& state) {
    RunBinary(state, FullPrecisionValues(), Add);
}
BENCHMARK(BM_DecimalAddFullPrecision);

void BM_DecimalMultiply(benchmark::State& state) {
    RunBinary(state, GameValues(), Multiply);
}
BENCHMARK(BM_DecimalMultiply);

void BM_DecimalMultiplyFullPrecision(benchmark::State& state) {
    RunBinary(state, FullPrecisionValues(), Multiply);
}
BENCHMARK(BM_DecimalMultiplyFullPrecision);

void BM_DecimalDivide(benchmark::State& state) {
    // No value in this table is zero, so every divisor is valid.
    RunBinary(state, GameValues(), Divide);
}
BENCHMARK(BM_DecimalDivide);

void BM_DecimalParse(benchmark::State& state) {
    // The mask `i & 3` below needs exactly four texts.
    const std::array<std::string, 4> texts = {"1234.56", "-0.001", "79228162514264337593543950335",
                                              "0.3333333333333333333333333333"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::Parse(texts[i & 3]));
        ++i;
    }
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalToString(benchmark::State& state) {
    const std::array<Decimal, 8> values = FullPrecisionValues();
    size_t i = 0;
    for (auto _ : state) {
        // The returned temporary is destroyed within the iteration, so its cleanup is timed too.
        benchmark::DoNotOptimize(values[i & 7].ToString());
        ++i;
    }
}
BENCHMARK(BM_DecimalToString);

} // namespace

BENCHMARK_MAIN();
