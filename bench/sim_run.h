#pragma once

// A scenario played through the simulator as a benchmark iteration, timed on
// the wall clock; the simulator benchmarks report the same two figures.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "sim/scenario.h"
#include "sim/simulator.h"

namespace bench {

struct SimTotals {
    double simulated = 0;  // game seconds
    double wall = 0;       // seconds
    std::string outcome;   // of the last run
};

// One run added to totals; false, with the benchmark skipped, when the
// simulator refuses the scenario.
inline bool runTimed(benchmark::State& state, const game::Scenario& scenario, SimTotals& totals) {
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    const auto report = game::Simulator::run(scenario, GREENHOLD_DATA_DIR, error);
    totals.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!report) {
        state.SkipWithError(error.c_str());
        return false;
    }
    totals.simulated += (*report)["frames"].get<double>() / 60;
    if (report->contains("outcome")) totals.outcome = (*report)["outcome"].get<std::string>();
    return true;
}

// Simulated seconds per wall second and the process's peak memory.
inline void reportSimCounters(benchmark::State& state, const SimTotals& totals) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_seconds_per_wall_second"] = totals.simulated / totals.wall;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace bench
