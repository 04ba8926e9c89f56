// A whole fifteen-wave battle, as `greenhold sim` plays it with the scripted
// defender (docs/balance.md): simulated seconds per wall second on one core
// (target: at least 100) and the process's peak memory (target: at most
// 100 MB). The report leaves out its event list, which a balance run does not
// need and which would dominate the memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "sim/scenario.h"
#include "sim/simulator.h"

namespace {

void BM_FifteenWaveBattle(benchmark::State& state) {
    std::string error;
    const auto scenario = game::Scenario::parse(
        {{"scene", "战斗"}, {"seed", static_cast<unsigned>(state.range(0))}, {"seconds", 3600}, {"settings", {{"EnemyNum", 15}}}, {"defender", true}, {"until_outcome", true}, {"events", false}}, error);
    if (!scenario) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0, wall = 0;
    std::string outcome;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto report = game::Simulator::run(*scenario, GREENHOLD_DATA_DIR, error);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += (*report)["frames"].get<double>() / 60;
        outcome = (*report)["outcome"].get<std::string>();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_seconds_per_wall_second"] = simulated / wall;
    state.counters["simulated_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.SetLabel(outcome);
}
BENCHMARK(BM_FifteenWaveBattle)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
