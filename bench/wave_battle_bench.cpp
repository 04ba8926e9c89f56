// A whole fifteen-wave battle, as `greenhold sim` plays it with the scripted
// defender (docs/balance.md): simulated seconds per wall second on one core
// (target: at least 100) and the process's peak memory (target: at most
// 100 MB). The report leaves out its event list, which a balance run does not
// need and which would dominate the memory.

#include <benchmark/benchmark.h>
#include "bench/sim_run.h"

namespace {

void BM_FifteenWaveBattle(benchmark::State& state) {
    std::string error;
    const auto scenario = game::Scenario::parse(
        {{"scene", "战斗"}, {"seed", static_cast<unsigned>(state.range(0))}, {"seconds", 3600}, {"settings", {{"EnemyNum", 15}}}, {"defender", true}, {"until_outcome", true}, {"events", false}}, error);
    if (!scenario) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::SimTotals totals;
    for (auto _ : state)
        if (!bench::runTimed(state, *scenario, totals)) return;
    bench::reportSimCounters(state, totals);
    state.counters["simulated_seconds"] = totals.simulated / static_cast<double>(state.iterations());
    state.SetLabel(totals.outcome);
}
BENCHMARK(BM_FifteenWaveBattle)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
