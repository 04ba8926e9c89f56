// Fighting on a crowded board: pea shooters and pea warriors paired with
// plain, cone and bucket zombies along all five rows of the battle scene, so
// every unit has an enemy in reach from the first frame (zombies bite, plants
// shoot, peas fly and hit). Health is raised so nobody dies and the count
// stays as given; the spawner is removed. Time per step and per unit at 100,
// 300, 1,000 and 3,000 units.
//
// BM_Fight is the step alone (headless, as the simulator runs it).
// BM_FightDrawn is a frame as the player gets it: widgets see the pointer,
// the scene steps, then the world and the widgets are drawn on the software
// renderer at 1280 x 720 and presented; `step_ms` and `draw_ms` split it.
//
// Pin it to one core: taskset -c N build/release/bench/fight_bench

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_world.h"
#include "cards_ui/battle_ui_manager.h"
#include "combat/unit_record.h"
#include "front_end/play_time_break.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/input/pointer.h"
#include "platform/render/window.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_system.h"
#include "waves/spawner.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 120;

using bench::world;

void 加固(engine::GameObject* o) {
    if (!o) return;
    if (auto* r = o->getComponent<game::Data_单位主属性>()) r->抗性_生命值_上限 = r->抗性_生命值 = 1e9f;
}

// The battle scene, started, without its spawner: the benchmark places the units.
std::unique_ptr<engine::Scene> battleWithoutSpawner() {
    auto scene = engine::loadScene(world().index, "战斗", 1);
    engine::Scene::setCurrent(scene.get());
    for (auto& o : scene->objects()) {
        if (o->getComponent<game::Data_刷怪器>()) scene->destroy(o.get());
        for (auto& c : o->components())
            if (c->classInfo().name() == "Manager_UI管理器") o->sendMessage("事件_开始战斗");
    }
    return scene;
}

// units / 2 plants and as many zombies, in pairs spread evenly over the
// five rows from the left edge of the lawn to its right edge.
std::unique_ptr<engine::Scene> fight(int units) {
    auto scene = battleWithoutSpawner();
    const char* plants[] = {"豌豆射手", "豌豆战士"};
    const char* zombies[] = {"普通僵尸", "路障僵尸", "铁桶僵尸"};
    const int pairs = units / 2, perRow = (pairs + 4) / 5;
    for (int i = 0; i < pairs; ++i) {
        const int row = i % 5, slot = i / 5;
        const float y = 2.6f - 1.8f * static_cast<float>(row);
        const float x = -8.2f + 14.8f * (static_cast<float>(slot) + 0.5f) / static_cast<float>(perRow);
        加固(engine::instantiate(plants[i % 2], {x, y}));
        加固(engine::instantiate(zombies[i % 3], {x + 0.4f, y}));
    }
    for (int f = 0; f < kWarmUpFrames; ++f) scene->step(kFrame);
    return scene;
}

void BM_Fight(benchmark::State& state) {
    world();
    const int units = static_cast<int>(state.range(0));
    auto scene = fight(units);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene->step(kFrame);
        world().audio.advance(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["unit_us"] = wall / static_cast<double>(state.iterations()) / units * 1e6;
    state.counters["objects"] = static_cast<double>(scene->objects().size());
    scene.reset();
}
BENCHMARK(BM_Fight)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(300);

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Resident memory of a crowded battle over 30 game minutes: forty shooters
// (health raised so the line holds and every wave is fought) and twenty zombies of every kind each 25 s,
// each wave fought off before the next, some 1,440 zombies in all. The
// figures are the resident size after the first minute, after the last, and
// the most seen at any minute.
void BM_CrowdedMemory(benchmark::State& state) {
    world();
    constexpr int kFrames = 30 * 60 * 60, kWaveFrames = 25 * 60, kMinute = 60 * 60;
    const char* kinds[] = {"普通僵尸", "路障僵尸", "旗帜僵尸", "读报僵尸", "铁桶僵尸", "橄榄球僵尸"};
    long first = 0, last = 0, most = 0;
    size_t objects = 0;
    for (auto _ : state) {
        auto scene = battleWithoutSpawner();
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col)
                加固(engine::instantiate("豌豆射手", {-7.6f + 1.65f * static_cast<float>(col), 2.6f - 1.8f * static_cast<float>(row)}));
        for (int f = 0; f < kFrames; ++f) {
            // The play-time break freezes the game every ten minutes; a
            // player presses OK at once (left frozen, the waves would pile up).
            if (scene->time().timeScale == 0)
                for (auto& o : scene->objects())
                    if (auto* pause = o->getComponent<game::TimeGame>()) pause->OKButton();
            // A lost battle stops the game while the waves keep coming: the
            // figure would be a frozen pile of zombies, not a battle.
            if (const auto* ui = game::Manager_UI管理器::GetManager.get(); ui && ui->状态_失败) {
                state.SkipWithError(("the battle was lost in game minute " + std::to_string(f / kMinute + 1)).c_str());
                return;
            }
            if (f % kWaveFrames == 0)
                for (int i = 0; i < 20; ++i) engine::instantiate(kinds[(i + f / kWaveFrames) % 6], {9.0f + 0.3f * static_cast<float>(i % 3), 2.6f - 1.8f * static_cast<float>(i % 5)});
            scene->step(kFrame);
            world().audio.advance(kFrame);
            if ((f + 1) % kMinute == 0) {
                last = residentKb();
                if (first == 0) first = last;
                most = std::max(most, last);
            }
        }
        objects = scene->objects().size();
        engine::Scene::setCurrent(scene.get());
        scene.reset();
    }
    state.counters["objects_minute30"] = static_cast<double>(objects);
    state.counters["rss_minute1_mb"] = static_cast<double>(first) / 1024;
    state.counters["rss_minute30_mb"] = static_cast<double>(last) / 1024;
    state.counters["rss_max_mb"] = static_cast<double>(most) / 1024;
}
BENCHMARK(BM_CrowdedMemory)->Unit(benchmark::kSecond)->Iterations(1);

struct Screen {
    std::unique_ptr<engine::Window> window;
    engine::WorldRenderer renderer;
    engine::UiSystem ui;
    Screen() {
        engine::WindowOptions opt;
        opt.headless = true;
        opt.vsync = false;
        window = engine::Window::open(opt);
    }
    ~Screen() { ui.releaseRenderResources(); }
};

// Freed at the end of main, before SDL and the engine's statics go.
std::unique_ptr<Screen> g_screen;

Screen& screen() {
    if (!g_screen) g_screen = std::make_unique<Screen>();
    return *g_screen;
}

void BM_FightDrawn(benchmark::State& state) {
    world();
    Screen& s = screen();
    if (!s.window) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::UiSystem::setCurrent(&s.ui);
    const int units = static_cast<int>(state.range(0));
    auto scene = fight(units);
    const engine::Pointer idle;
    double step = 0, draw = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.ui.update(*scene, idle);
        scene->step(kFrame);
        world().audio.advance(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        engine::RenderContext& ctx = s.window->context();
        ctx.beginFrame(engine::WorldRenderer::clearColor(*scene));
        s.renderer.render(*scene, ctx);
        s.ui.draw(*scene, ctx);
        ctx.endFrame();
        s.window->present();
        const auto t2 = std::chrono::steady_clock::now();
        step += std::chrono::duration<double>(t1 - t0).count();
        draw += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["step_ms"] = step / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.counters["unit_us"] = step / n / units * 1e6;
    scene.reset();
    engine::UiSystem::setCurrent(nullptr);
}
BENCHMARK(BM_FightDrawn)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(120)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_screen.reset();
    return 0;
}
