#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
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

// The hit texts of a crowded battle: 300 punch rotations as the zombies and the hero start them, each
// rebuilding its turn from Euler angles on every step; "per_tween" is one tween's step.
void BM_PunchRotation300(benchmark::State& state) {
    constexpr int Count = 300;
    Engine::Log log;
    Engine::ScopedLog scope(log);
    Engine::Platform platform(Engine::Platform::Services{&log});
    Engine::Scene scene("bench", platform, 1);
    Engine::Tweens tweens;
    for (int i = 0; i < Count; ++i) {
        Engine::Transform& t = scene.CreateObject("hit").GetTransform();
        t.SetLocalEulerAngles({0, static_cast<float>(i), 0});
        tweens.PunchRotation(t, {1, 1, 10}, 0.5f + 0.001f * static_cast<float>(i), 10, 1)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1);
    }
    tweens.Update(Frame, Frame);
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PunchRotation300);

// The zombies' attack and reload timers: 300 delayed calls waiting for their time.
void BM_DelayedCallsWaiting300(benchmark::State& state) {
    constexpr int Count = 300;
    Engine::Tweens tweens;
    int calls = 0;
    for (int i = 0; i < Count; ++i) {
        tweens.DelayedCall(1e6f + static_cast<float>(i), [&calls] { ++calls; });
    }
    tweens.Update(Frame, Frame);
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(calls);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallsWaiting300);

// Euler angles to a rotation, as the rotation and punch tweens turn them on every step: the three
// axis rotations multiplied in order (the reference) beside Quaternion::Euler.
std::array<Engine::Vector3, 256> EulerAngles() {
    std::array<Engine::Vector3, 256> angles{};
    for (size_t i = 0; i < angles.size(); ++i) {
        const auto f = static_cast<float>(i);
        angles[i] = {f * 1.37f - 170.0f, f * 2.91f - 360.0f, f * 0.53f - 60.0f};
    }
    return angles;
}

void BM_Euler_baseline(benchmark::State& state) {
    const auto angles = EulerAngles();
    for (auto _ : state) {
        for (const Engine::Vector3& a : angles) {
            Engine::Quaternion q = Engine::Quaternion::AngleAxis(a.y, Engine::Vector3::Up()) *
                                   Engine::Quaternion::AngleAxis(a.x, Engine::Vector3::Right()) *
                                   Engine::Quaternion::AngleAxis(a.z, Engine::Vector3::Forward());
            benchmark::DoNotOptimize(q);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_Euler_baseline)->Name("BM_Euler/baseline");

void BM_Euler_closed(benchmark::State& state) {
    const auto angles = EulerAngles();
    for (auto _ : state) {
        for (const Engine::Vector3& a : angles) {
            Engine::Quaternion q = Engine::Quaternion::Euler(a);
            benchmark::DoNotOptimize(q);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * angles.size()));
}
BENCHMARK(BM_Euler_closed)->Name("BM_Euler/closed");

} // namespace

BENCHMARK_MAIN();
