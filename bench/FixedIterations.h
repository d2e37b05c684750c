// Lets scripts/bench.sh run each benchmark for an exact number of iterations under cachegrind, which
// the installed Google Benchmark (1.7) cannot be told on its command line: with
// HOLDOUT_BENCH_ITERATIONS=<n> in the environment every benchmark registered through the library's
// macros runs n iterations. Force-included into every benchmark by bench/CMakeLists.txt; without the
// variable nothing changes. A benchmark that sets its own MinTime cannot also take a fixed count.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>

namespace benchmark::internal {

template <class Registered> Benchmark* RegisterWithFixedIterations(Registered&& benchmark) {
    Benchmark* registered = RegisterBenchmarkInternal(std::forward<Registered>(benchmark));
    if (const char* text = std::getenv("HOLDOUT_BENCH_ITERATIONS")) {
        const long long iterations = std::atoll(text);
        if (iterations > 0) {
            registered->Iterations(iterations);
        }
    }
    return registered;
}

} // namespace benchmark::internal

// The library's registration macros name this function; from here on they go through the wrapper.
#define RegisterBenchmarkInternal RegisterWithFixedIterations
