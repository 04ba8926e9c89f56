// One frame of a busy battle on SDL's software renderer at 1280 x 720 (dummy
// video driver, one core): 45 plant skeletons of 8 parts and 60 zombie
// skeletons of 18 parts (about 1,440 alpha-blended quads of ~30 px, turning
// every frame), 100 projectiles, a full-screen background and 150
// widget-sized quads, drawn by our software rasteriser as the game draws on
// SDL's software renderer (BM_BattleFrameSdlGeometry: through SDL's own). Five zombies flash (tint 2), so additive passes are
// part of the figure. Skeletons are posed outside the timed part; the frame
// measured is: collect and order, draw, present.

#include <SDL.h>
#include <benchmark/benchmark.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/render/world_renderer.h"

namespace {

using engine::Vec2;

// A part of about w x h world units around its pivot, flat fill with one
// radial gradient and a darker outline, as our art is drawn.
std::string partSvg(float w, float h, const char* light, const char* dark) {
    int W = static_cast<int>(w * 100), H = static_cast<int>(h * 100);
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << -W / 2 << ' ' << -H / 2 << ' ' << W << ' ' << H << "\">"
      << "<defs><radialGradient id=\"g\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"" << light << "\"/>"
      << "<stop offset=\"1\" stop-color=\"" << dark << "\"/></radialGradient></defs>"
      << "<rect x=\"" << -W / 2 + 2 << "\" y=\"" << -H / 2 + 2 << "\" width=\"" << W - 4 << "\" height=\"" << H - 4 << "\" rx=\"" << W / 4
      << "\" fill=\"url(#g)\" stroke=\"" << dark << "\" stroke-width=\"2\"/></svg>";
    return o.str();
}

std::string backgroundSvg() {
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-1067 -600 2134 1200\">"
      << "<rect x=\"-1067\" y=\"-600\" width=\"2134\" height=\"1200\" fill=\"#8fd0ef\"/>";
    for (int i = 0; i < 9; ++i)
        for (int r = 0; r < 5; ++r)
            o << "<rect x=\"" << -800 + i * 178 << "\" y=\"" << -450 + r * 175 << "\" width=\"178\" height=\"175\" fill=\"" << ((i + r) % 2 ? "#6fbf4a" : "#5fae3a") << "\"/>";
    o << "</svg>";
    return o.str();
}

// prefix + i, built by appending (g++ 12 warns falsely on "literal" + string at -O2).
std::string numbered(const std::string& prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

// A skeleton of n parts in a fan around its root, each swinging.
std::shared_ptr<engine::SkeletonData> skeleton(const std::string& name, int parts, float height, engine::DataErrors& errors) {
    nlohmann::json doc = {{"name", name}};
    doc["bones"].push_back({{"name", "root"}});
    for (int i = 0; i < parts; ++i) {
        float y = height * (0.15f + 0.7f * static_cast<float>(i % 6) / 6.0f);
        float x = 0.12f * static_cast<float>(i % 3 - 1);
        doc["bones"].push_back({{"name", numbered("b", i)}, {"parent", "root"}, {"x", x}, {"y", y}});
        doc["slots"].push_back({{"name", numbered("s", i)}, {"bone", numbered("b", i)}, {"displays", {numbered(name + "_part", i % 4)}}});
    }
    nlohmann::json bones = nlohmann::json::object();
    for (int i = 0; i < parts; ++i) {
        float a = 10.0f + 3.0f * static_cast<float>(i);
        bones[numbered("b", i)] = {{"rotate", {{{"time", 0}, {"angle", -a}}, {{"time", 0.4}, {"angle", a}}, {{"time", 0.8}, {"angle", -a}}}}};
    }
    doc["animations"].push_back({{"name", "walk0"}, {"duration", 0.8}, {"loop", true}, {"bones", bones}});
    return engine::parseSkeleton(doc, name + ".json", errors);
}

struct Battle {
    std::unique_ptr<engine::Window> window;
    engine::DataIndex index;
    std::vector<std::shared_ptr<engine::SkeletonData>> skeletons;
    std::unique_ptr<engine::Scene> scene;
    engine::WorldRenderer world;
    engine::SpriteRenderer* background = nullptr;
    const engine::Picture* panel = nullptr;
    const engine::Picture* icon = nullptr;

    const engine::Picture* addPicture(const std::string& name, const std::string& text) {
        std::string error;
        auto p = engine::Picture::fromSvg(name, name + ".svg", text, error);
        index.add("picture", name, p);
        return p.get();
    }

    bool build() {
        engine::WindowOptions opt;
        opt.headless = true;
        opt.vsync = false;
        window = engine::Window::open(opt);
        if (!window) return false;
        engine::DataIndex::setCurrent(&index);
        const char* plantColours[4][2] = {{"#b6f27a", "#4f9a2c"}, {"#f7e36b", "#b59a1c"}, {"#9fe07a", "#3f8a22"}, {"#d8f59c", "#6aa83a"}};
        const char* zombieColours[4][2] = {{"#a9c2bd", "#5d716d"}, {"#9b8f7e", "#5a5044"}, {"#b3bcb8", "#68716d"}, {"#8f9f9b", "#4e5a57"}};
        for (int i = 0; i < 4; ++i) {
            addPicture(numbered("plant_part", i), partSvg(0.5f, 0.5f, plantColours[i][0], plantColours[i][1]));
            addPicture(numbered("zombie_part", i), partSvg(0.45f, 0.55f, zombieColours[i][0], zombieColours[i][1]));
        }
        const engine::Picture* pea = addPicture("pea", partSvg(0.3f, 0.3f, "#c8f59a", "#3f8a22"));
        const engine::Picture* backgroundPicture = addPicture("background", backgroundSvg());
        panel = addPicture("panel", partSvg(0.8f, 0.8f, "#f3e2c0", "#8a5a2b"));
        icon = addPicture("icon", partSvg(0.5f, 0.5f, "#fff3a0", "#c79a1c"));

        engine::DataErrors errors;
        auto plant = skeleton("plant", 8, 1.2f, errors);
        auto zombie = skeleton("zombie", 18, 2.2f, errors);
        if (!plant || !zombie) return false;
        skeletons = {plant, zombie};

        scene = std::make_unique<engine::Scene>("bench", 7);
        engine::Scene::setCurrent(scene.get());
        auto* bg = scene->createObject("background")->addComponent<engine::SpriteRenderer>();
        bg->setPicture(backgroundPicture);
        bg->sortingOrder = -30000;
        background = bg;

        auto unit = [&](const engine::SkeletonData& data, Vec2 at, float phase, engine::Color tint) {
            auto* root = scene->createObject("unit");
            root->transform().setPosition(at);
            auto* sk = scene->createObject("skeleton", &root->transform());
            sk->addComponent<engine::SortingGroup>()->sortingOrder = static_cast<int>(-100 * at.y);
            auto* anim = sk->addComponent<engine::SkeletonAnimation>();
            anim->setSkeleton(&data);
            anim->play(0, "walk0");
            anim->animate(phase);
            scene->createObject("material", &sk->transform())->addComponent<engine::MeshRenderer>()->color = tint;
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 9; ++c) unit(*plant, {-8.5f + 1.6f * static_cast<float>(c), -4.6f + 1.75f * static_cast<float>(r)}, 0.1f * static_cast<float>(c), {1, 1, 1, 1});
        for (int i = 0; i < 60; ++i) {
            engine::Color tint = i % 12 == 0 ? engine::Color{2, 2, 2, 1} : engine::Color{1, 1, 1, 1};
            unit(*zombie, {-6.0f + 0.27f * static_cast<float>(i), -4.6f + 1.75f * static_cast<float>(i % 5)}, 0.013f * static_cast<float>(i), tint);
        }
        for (int i = 0; i < 100; ++i) {
            auto* p = scene->createObject("pea");
            p->transform().setPosition({-7.0f + 0.16f * static_cast<float>(i), -4.1f + 1.75f * static_cast<float>(i % 5)});
            auto* s = p->addComponent<engine::SpriteRenderer>();
            s->setPicture(pea);
            s->sortingOrder = 20000;
        }
        scene->step(1.0f / 60);
        return true;
    }

    void drawWidgets(engine::RenderContext& ctx) {
        // Card bar, counters and buttons: 150 widget-sized quads.
        for (int i = 0; i < 150; ++i) {
            // Three rows along the top, the rest along the bottom.
            int row = i / 24;
            float x = 8.0f + 52.0f * static_cast<float>(i % 24), y = row < 3 ? 8.0f + 56.0f * static_cast<float>(row) : 712.0f - 56.0f * static_cast<float>(row - 2);
            ctx.drawPictureRect(i % 3 ? *panel : *icon, {x, y, 48, 48}, {1, 1, 1, 1});
        }
    }

    void frame(bool withWorld = true, bool withWidgets = true) {
        auto& ctx = window->context();
        ctx.beginFrame(engine::WorldRenderer::clearColor(*scene));
        if (withWorld) world.render(*scene, ctx);
        if (withWidgets) drawWidgets(ctx);
        ctx.endFrame();
        window->present();
    }
};

// Made on first use, freed at the end of main (the engine's object table is a
// static that may be gone by the time static destructors run).
std::unique_ptr<Battle> g_battle;

Battle& battle() {
    if (!g_battle) {
        g_battle = std::make_unique<Battle>();
        if (!g_battle->build()) std::abort();
    }
    return *g_battle;
}

// Each frame timed alone too: the median and the 90th percentile of the
// frames (a frame as the player waits for it) are the counters median_ms
// and p90_ms.
void BM_BattleFrame(benchmark::State& state) {
    Battle& b = battle();
    // Rasterise every picture first and let the board settle into its kept layer.
    for (int i = 0; i <= engine::WorldRenderer::kSettledFrames; ++i) b.frame();
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        b.scene->step(1.0f / 60);  // skeletons move between frames
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        b.frame();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    }
    const auto& stats = b.window->context().stats();
    state.counters["quads"] = stats.quads;
    state.counters["additive"] = stats.additiveQuads;
    state.counters["batches"] = stats.batches;
    state.counters["drawn"] = static_cast<double>(b.world.drawList().commands().size());
    state.SetLabel(b.window->rendererName());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with hurt flashes turned off: the five flashing zombies are
// outlined instead (each of their parts drawn eight times more behind them).
void BM_BattleFrameOutlined(benchmark::State& state) {
    Battle& b = battle();
    std::vector<engine::MeshRenderer*> hurt;
    for (auto& o : b.scene->objects())
        if (auto* m = o->getComponent<engine::MeshRenderer>(); m && m->color.r > 1) hurt.push_back(m);
    for (engine::MeshRenderer* m : hurt) m->color = {1, 1, 1, 1}, m->outlineWidth = 0.06f;
    for (int i = 0; i <= engine::WorldRenderer::kSettledFrames; ++i) b.frame();
    for (auto _ : state) {
        state.PauseTiming();
        b.scene->step(1.0f / 60);
        state.ResumeTiming();
        b.frame();
    }
    state.counters["drawn"] = static_cast<double>(b.world.drawList().commands().size());
    for (engine::MeshRenderer* m : hurt) m->color = {2, 2, 2, 1}, m->outlineWidth = 0;
}
BENCHMARK(BM_BattleFrameOutlined)->Unit(benchmark::kMillisecond);

// The same frame drawn through SDL's own software geometry, for comparison.
void BM_BattleFrameSdlGeometry(benchmark::State& state) {
    Battle& b = battle();
    auto& ctx = b.window->context();
    SDL_Window* w = b.window->sdlWindow();
    ctx.useSoftwareRasteriser({});
    b.frame();
    for (auto _ : state) {
        state.PauseTiming();
        b.scene->step(1.0f / 60);
        state.ResumeTiming();
        b.frame();
    }
    ctx.useSoftwareRasteriser([w] { return SDL_GetWindowSurface(w); });
}
BENCHMARK(BM_BattleFrameSdlGeometry)->Unit(benchmark::kMillisecond);

// Where the time goes: 0 the background alone, 1 the world without it
// (skeletons and projectiles, moving), 2 the widgets alone. Each includes
// clearing and presenting the frame; a world that stands still is put back
// from the kept still layer (part 0 after its first frames).
void BM_FramePart(benchmark::State& state) {
    Battle& b = battle();
    int part = static_cast<int>(state.range(0));
    b.background->setEnabled(part == 0);
    for (const auto& obj : b.scene->objects())
        if (obj.get() != &b.background->gameObject()) obj->setActive(part == 1);
    b.frame(part != 2, part == 2);
    for (auto _ : state) {
        state.PauseTiming();
        b.scene->step(1.0f / 60);
        state.ResumeTiming();
        b.frame(part != 2, part == 2);
    }
    for (const auto& obj : b.scene->objects()) obj->setActive(true);
    b.background->setEnabled(true);
    state.counters["quads"] = b.window->context().stats().quads;
}
BENCHMARK(BM_FramePart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 1,600 quads of one 30 px part: 0 upright, 1 turned 30 degrees, 2 upright
// but 10 % larger than the texture (scaled blit).
void BM_Quads(benchmark::State& state) {
    Battle& b = battle();
    auto& ctx = b.window->context();
    const engine::Picture* part = b.index.find<engine::Picture>("plant_part0");
    int mode = static_cast<int>(state.range(0));
    auto frame = [&] {
        ctx.beginFrame({0.2f, 0.2f, 0.2f, 1});
        for (int i = 0; i < 1600; ++i) {
            Vec2 at{-10.0f + 0.5f * static_cast<float>(i % 40), -5.5f + 0.28f * static_cast<float>(i / 40)};
            engine::Affine2 m = engine::Affine2::trs(at, mode == 1 ? 30.0f : 0.0f, mode == 2 ? Vec2{1.1f, 1.1f} : Vec2{1, 1});
            ctx.drawPicture(*part, engine::Camera::worldToScreenTransform({0, 0}, 6) * m, {1, 1, 1, 1});
        }
        ctx.endFrame();
        b.window->present();
    };
    frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_Quads)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Collecting and ordering what to draw, without drawing.
void BM_BattleDrawList(benchmark::State& state) {
    Battle& b = battle();
    for (auto _ : state) {
        b.world.drawList().build(*b.scene);
        benchmark::DoNotOptimize(b.world.drawList().commands().data());
    }
}
BENCHMARK(BM_BattleDrawList)->Unit(benchmark::kMicrosecond);

// First frame after a pixel-scale change: every picture rasterised again.
void BM_RasteriseAll(benchmark::State& state) {
    Battle& b = battle();
    for (auto _ : state) {
        b.window->context().pictures().clear();
        b.frame();
    }
}
BENCHMARK(BM_RasteriseAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
#ifdef __linux__
    // One core, as a phone's main thread gets: the first one we may use.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(c, &one);
                sched_setaffinity(0, sizeof one, &one);
                break;
            }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_battle.reset();
    return 0;
}
