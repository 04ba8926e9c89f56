// One frame of a dense battle: 2,000 objects with three components each, each
// with a trigger volume, spread over six horizontal strips; half of them walk
// every physics step (dynamic bodies), the other half stand (static bodies, as
// planted units are authored). About 12,700 pairs overlap at any time. Every measured frame holds exactly one 0.02 s physics
// step (the worst case at 60 fps, where five frames in six hold one).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/app/test_components.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"

namespace {

// Stands in for a unit's record: a little arithmetic every frame.
class Vitals : public engine::Component {
    ENGINE_COMPONENT(Vitals, engine::Component)
public:
    float health = 100;
    float timer = 0;
    int contacts = 0;
    void update() override {
        timer += scene().time().deltaTime;
        if (timer > 1) timer = 0, health = std::min(100.0f, health + 1);
    }
    void onTriggerEnter(engine::BoxVolume&) override { ++contacts; }
    void onTriggerExit(engine::BoxVolume&) override { --contacts; }
};

constexpr int kObjects = 2000;
constexpr int kStrips = 6;
constexpr int kWalkerLayer = 11, kStanderLayer = 7;

void buildBattle(engine::Scene& scene, float halfWidth) {
    auto& layers = scene.physics().layers();
    layers = engine::LayerMatrix::none();
    layers.set(kWalkerLayer, kStanderLayer, true);  // walkers meet standers, never each other
    engine::Random rng(1);
    engine::Scene::ConstructionScope scope(scene);
    for (int i = 0; i < kObjects; ++i) {
        bool walker = i % 2 == 0;
        int strip = (i / 2) % kStrips;  // walkers and standers share every strip
        auto* o = scene.createObject(walker ? "walker" : "stander");
        o->setLayer(walker ? kWalkerLayer : kStanderLayer);
        o->transform().setPosition({rng.range(-halfWidth, halfWidth), -5 + strip * 2.0f});
        auto* v = o->addComponent<engine::BoxVolume>();
        v->size = {0.8f, 1.2f};
        v->isStatic = false;  // units are never static: cells and rows must see them
        o->addComponent<Vitals>();
        auto* d = o->addComponent<engine::Drifter>();
        d->velocity = walker ? engine::Vec2(-0.5f, 0) : engine::Vec2(0, 0);
        d->wrapX = halfWidth + 0.5f;
    }
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Scene scene("bench", 1);
    buildBattle(scene, static_cast<float>(state.range(0)));
    for (int i = 0; i < 50; ++i) scene.step(0.02f);  // settle: every pair found
    for (auto _ : state) scene.step(0.02f);
    state.counters["overlapping_pairs"] = static_cast<double>(scene.physics().overlapCount());
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssKb()) / 1024.0;
}
// Arg: half width of the strips. 10 packs ~330 volumes into each 20-unit strip
// (~12,700 overlapping pairs: every walker inside a dozen standers); 20 halves that.
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
