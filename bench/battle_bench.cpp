// A five-row battle headless, as the simulator runs it: 45 pea shooters (every
// cell) against plain, cone and bucket zombies spread over the right half of
// the lawn. Each iteration plays 10 simulated seconds of a fresh battle.
// Reports simulated seconds per wall second and the mean frame step.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_world.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerIteration = 600;

using bench::world;

std::unique_ptr<engine::Scene> battle(int zombies) {
    auto scene = engine::loadScene(world().index, "战斗", 1);
    engine::Scene::setCurrent(scene.get());
    for (auto& o : scene->objects())
        for (auto& c : o->components())
            if (c->classInfo().name() == "Manager_UI管理器") o->sendMessage("事件_开始战斗");
    const char* kinds[] = {"普通僵尸", "路障僵尸", "铁桶僵尸"};
    for (int row = 0; row < 5; ++row) {
        float y = 2.6f - 1.8f * row;
        for (int col = 0; col < 9; ++col) engine::instantiate("豌豆射手", {-7.6f + 1.65f * col, y});
    }
    engine::Random rng(7);
    for (int i = 0; i < zombies; ++i) {
        int row = i % 5;
        // On the lawn's right half, so the shooters have them in range from
        // the start and the figure is fighting, not walking in.
        engine::instantiate(kinds[i % 3], {rng.range(0.5f, 8.5f), 2.6f - 1.8f * row});
    }
    return scene;
}

void BM_Battle(benchmark::State& state) {
    world();
    const int zombies = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = battle(zombies);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFramesPerIteration; ++f) {
            scene->step(kFrame);
            world().audio.advance(kFrame);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += kFramesPerIteration * static_cast<double>(kFrame);
        state.PauseTiming();
        engine::Scene::setCurrent(scene.get());
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["sim_seconds_per_wall_second"] = simulated / wall;
    state.counters["frame_us"] = wall / (static_cast<double>(state.iterations()) * kFramesPerIteration) * 1e6;
}
BENCHMARK(BM_Battle)->Arg(150)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
