// Start-up to the first frame: launches the real program headless, which loads
// and validates every data file, opens the settings, builds the first scene
// and runs one frame. Also reports the child's peak memory.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

int launch(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// drawn: the first frame is also drawn and written as a PNG (pictures
// rasterised, text laid out), as a window's first frame would be.
void BM_StartupToFirstFrame(benchmark::State& state, const char* scene, bool drawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {GREENHOLD_BINARY, "--headless", "--frames", "1", "--seed", "1", "--scene", scene, "--settings", "/tmp/greenhold-startup-bench.json"};
    if (drawn) args.insert(args.end(), {"--screenshot", "/tmp/greenhold-startup-bench.png", "--at-frame", "1"});
    for (auto _ : state)
        if (launch(args) != 0) state.SkipWithError("the game did not start");
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    state.counters["child_peak_rss_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, demo_headless, "演示", false)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, demo_drawn, "演示", true)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
