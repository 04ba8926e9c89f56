// Cost of advancing and enumerating a battle's skeletons per frame: 45 plants
// of 8 parts and 60 zombies of 18 parts, each cross-fading now and then.
// "allocs/frame" counts heap allocations in the steady state (should be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacement of the global allocator (malloc underneath, so GCC's
// new/free pairing check does not apply).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using nlohmann::json;

// Appending avoids "literal" + std::string, which GCC 12 at -O2 warns about wrongly.
std::string numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

// A chain-and-fan skeleton of `parts` bones, one slot each, with two looping
// animations keying every bone and a few events.
std::shared_ptr<engine::SkeletonData> makeSkeleton(int parts) {
    json doc = {{"name", numbered("bench", parts)}, {"bones", json::array()}, {"slots", json::array()}, {"animations", json::array()}};
    for (int i = 0; i < parts; ++i) {
        json bone = {{"name", numbered("b", i)}, {"x", 0.1 * i}, {"y", 0.05}};
        if (i > 0) bone["parent"] = numbered("b", (i - 1) / 2);
        doc["bones"].push_back(bone);
        doc["slots"].push_back({{"name", numbered("s", i)}, {"bone", bone["name"]}, {"displays", {numbered("part", i % 5)}}});
    }
    for (const char* name : {"walk0", "attack0"}) {
        json bones = json::object();
        for (int i = 0; i < parts; ++i) {
            json rotate = json::array(), translate = json::array();
            for (int k = 0; k <= 4; ++k) {
                rotate.push_back({{"time", 0.25 * k}, {"angle", (k % 2 ? 15 : -15) + i}});
                translate.push_back({{"time", 0.25 * k}, {"x", 0}, {"y", k % 2 ? 0.03 : 0}});
            }
            bones[numbered("b", i)] = {{"rotate", rotate}, {"translate", translate}};
        }
        doc["animations"].push_back({{"name", name}, {"duration", 1}, {"loop", true}, {"bones", bones}, {"events", {{{"time", 0.3}, {"name", "ATTACK"}}, {{"time", 0.9}, {"name", "ATTACK_END"}}}}});
    }
    engine::DataErrors errors;
    auto data = engine::parseSkeleton(doc, "bench.json", errors);
    if (!data) std::abort();
    return data;
}

void BM_BattleSkeletonsFrame(benchmark::State& state) {
    auto plant = makeSkeleton(8);
    auto zombie = makeSkeleton(18);
    engine::Scene scene("bench", 1);
    std::vector<engine::SkeletonAnimation*> skeletons;
    int heard = 0;
    for (int i = 0; i < 105; ++i) {
        auto* a = scene.createObject("unit")->addComponent<engine::SkeletonAnimation>();
        a->setSkeleton(i < 45 ? plant.get() : zombie.get());
        a->addEventListener([&heard](const std::string&, const std::string&) { ++heard; });
        a->play(0, "walk0");
        a->animate(0.37f * (i % 7));  // out of step
        skeletons.push_back(a);
    }
    float sink = 0;
    long frame = 0;
    auto draw = [&sink](const engine::SlotDraw& d) { sink += d.world.tx + static_cast<float>(d.drawOrder); };
    const std::function<void(const engine::SlotDraw&)> drawFn = draw;
    long before = 0, frames = 0;
    for (auto _ : state) {
        if (frames == 60) before = g_allocations.load();  // after warm-up
        for (size_t i = 0; i < skeletons.size(); ++i) {
            // A state change somewhere every frame, as battles have.
            if ((frame + static_cast<long>(i)) % 97 == 0) skeletons[i]->fadeIn(0, (frame / 97) % 2 ? "walk0" : "attack0", 0.2f);
            skeletons[i]->animate(1.0f / 60);
            skeletons[i]->forEachVisibleSlot(drawFn);
        }
        ++frame;
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(heard);
    if (frames > 60) state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames - 60);
}
BENCHMARK(BM_BattleSkeletonsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
