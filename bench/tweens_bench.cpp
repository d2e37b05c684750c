#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Tweens.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// One frame of 1,000 running float tweens; "per_tween" is the time of one tween's step.
void BM_TweenUpdate1000(benchmark::State& state) {
    constexpr int Count = 1000;
    Engine::Tweens tweens;
    std::vector<float> values(Count);
    for (int i = 0; i < Count; ++i) {
        tweens.Float(0, 1, 1.0f + 0.001f * i, [&values, i](float v) { values[i] = v; })
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    tweens.Update(Frame, Frame);
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate1000);

// Starting a tween with a completion callback, stepping it to its end and recycling its slot.
void BM_TweenStartAndComplete(benchmark::State& state) {
    constexpr int Batch = 100;
    Engine::Tweens tweens;
    tweens.Reserve(Batch);
    float sink = 0;
    int completes = 0;
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i) {
            tweens.Float(0, 1, 0.01f, [&sink](float v) { sink = v; }).OnComplete([&completes] {
                ++completes;
            });
        }
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(sink);
    }
    benchmark::DoNotOptimize(completes);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Batch,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStartAndComplete);

} // namespace

BENCHMARK_MAIN();
