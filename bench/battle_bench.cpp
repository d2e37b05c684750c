// One battle frame at game speed 1 with a crowd of zombies on the field (100, 300, 1,000 and 3,000, as
// dense at every size) and 100 bullets in flight: zombie walks, the survivor's target search, bullet
// flight and contacts, punches on the tower and tweens. The sizes show how the frame grows with the crowd.

#include <benchmark/benchmark.h>

#include "CrowdedBattle.h"
// Built with the test suites, the bench also counts the heap allocations of steady frames.
#if __has_include("testing/AllocationCounter.h")
#include "testing/AllocationCounter.h"
#define HOLDOUT_COUNT_ALLOCATIONS 1
#endif

namespace {

void BM_BattleFrame(benchmark::State& state) {
    Bench::CrowdedBattle g("battle_bench", static_cast<int>(state.range(0)));
    g.StartCrowd(4.0f);
    for (int i = 0; i < 600; ++i) { // warm-up: the crowd reaches the tower, every pool reaches its size
        g.Step();
    }
    for (auto _ : state) {
        g.Step();
    }
#ifdef HOLDOUT_COUNT_ALLOCATIONS
    // Counted on frames of their own, as the benchmark's loop allocates for itself.
    constexpr int counted = 600;
    int64_t allocated = 0;
    {
        Testing::AllocationCounter allocations;
        for (int i = 0; i < counted; ++i) {
            g.Step();
        }
        allocated = allocations.Count();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / counted;
#endif
    state.counters["zombies"] = static_cast<double>(g.Pools().GetActiveZombies().size());
    state.counters["errors"] = static_cast<double>(g.log.ErrorLines().size());
    if (g.Controller().GameState() != Game::GameState::Play) {
        state.SkipWithError("the survivor died during the benchmark");
    }
}
BENCHMARK(BM_BattleFrame)
    ->ArgName("zombies")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
