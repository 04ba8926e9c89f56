// Start-up to the first frame: launches the real program, which loads and
// validates every data file, opens the settings, builds the first scene and
// runs one frame. Headless, or windowed as a player starts it (a window on
// SDL's dummy video driver, sound through SDL_mixer on its dummy driver, the
// project's first scene with its music). Also reports the child's peak memory.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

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

// Seconds from the launch until the child's diagnostics say its first frame
// is on screen (its exit, which waits for the sound device to close, is not
// part of it); negative when it never says so.
double launchToFirstFrame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<size_t>(n));
            if (seconds < 0 && seen.find("first frame presented") != std::string::npos)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
    }
    close(out[0]);
    return seconds;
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
// The player's start: window, sound device, the main menu and its music.
void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {GREENHOLD_BINARY, "--frames", "1", "--seed", "1", "--settings", "/tmp/greenhold-startup-bench.json"};
    for (auto _ : state) {
        double seconds = launchToFirstFrame(args);
        if (seconds < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WindowedStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, demo_drawn, "演示", true)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
