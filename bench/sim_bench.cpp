// The simulator on a crowded board, as `greenhold sim` plays
// sim/examples/crowded_board.json: forty shooters against 300 zombies of every
// kind in fifteen waves. Simulated seconds per wall second (target: at least
// 400) and the process's peak memory; with the report's event list (as the
// example runs) and without it (a balance run).
//
// Pin it to one core: taskset -c N build/release/bench/sim_bench

#include <benchmark/benchmark.h>
#include <fstream>

#include "bench/sim_run.h"

namespace {

void BM_CrowdedBoard(benchmark::State& state) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../sim/examples/crowded_board.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        state.SkipWithError("sim/examples/crowded_board.json does not read");
        return;
    }
    doc["events"] = state.range(0) != 0;
    std::string error;
    const auto scenario = game::Scenario::parse(doc, error);
    if (!scenario) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::SimTotals totals;
    for (auto _ : state)
        if (!bench::runTimed(state, *scenario, totals)) return;
    bench::reportSimCounters(state, totals);
}
BENCHMARK(BM_CrowdedBoard)->ArgName("events")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
