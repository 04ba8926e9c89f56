// The simulator on a crowded board, as `greenhold sim` plays
// sim/examples/crowded_board.json: forty shooters against 300 zombies of every
// kind in fifteen waves. Simulated seconds per wall second (target: at least
// 400) and the process's peak memory; with the report's event list (as the
// example runs) and without it (a balance run).
//
// Pin it to one core: taskset -c N build/release/bench/sim_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>

#include "sim/scenario.h"
#include "sim/simulator.h"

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
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto report = game::Simulator::run(*scenario, GREENHOLD_DATA_DIR, error);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += (*report)["frames"].get<double>() / 60;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_seconds_per_wall_second"] = simulated / wall;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_CrowdedBoard)->ArgName("events")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
