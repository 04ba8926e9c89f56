// The combat core's per-frame and per-hit cost: the state and colour update of
// a battle's worth of units with statuses running, and one hit through the
// damage message (gear, front guard, knockback, hurt status). Damage texts are
// off, so the figures are the rules' own work.

#include <benchmark/benchmark.h>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/render/mesh_renderer.h"

namespace {

using game::Data_单位主属性;

// Unit i gets a cell in a grid of 20 columns by 6 rows: i = 25 lands at (-5, -2). The grid has 120
// cells, so unit 120 sits on unit 0 again, and a run of 500 stacks up to five units on one cell.
Data_单位主属性* makeUnit(engine::Scene& scene, int i) {
    engine::GameObject* o = scene.createObject("单位");
    o->transform().setPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20 % 6) - 3});
    auto* r = o->addComponent<Data_单位主属性>();
    r->抗性_生命值_上限 = r->抗性_生命值 = 1e9f;
    r->抗性_击退 = 10;
    r->抗性_防具_生命值 = 1e9f;
    r->抗性_防具_前端保护 = true;
    // Neighbouring indices take opposite camps: even i gives 1, odd i gives 2.
    r->判断_阵营 = 1 + i % 2;
    r->经验_等级 = static_cast<float>(i % 5);
    // The differing divisors mix the load: units 0 and 12 carry all three statuses, unit 4 the
    // last two, unit 1 none.
    r->状态_中毒_除草剂 = i % 3 == 0 ? 1e9f : 0;
    r->状态_水壶 = i % 4 == 0 ? 1e9f : 0;
    r->状态_Buff_绿化带 = i % 2 == 0 ? 1e9f : 0;
    auto* skel = scene.createObject("骨骼", &o->transform())->addComponent<engine::SkeletonAnimation>();
    r->Data_Arm = skel;
    for (int part = 0; part < 3; ++part) scene.createObject("部件", &skel->transform())->addComponent<engine::MeshRenderer>();
    return r;
}

void BM_UnitsFrame(benchmark::State& state) {
    engine::Settings settings;
    settings.setInt("设置_显示伤害", 0);
    engine::Settings::setCurrent(&settings);
    {
        // The inner block destroys the scene while the settings are still current; they are
        // cleared only after it.
        engine::Scene scene("bench", 1);
        engine::Scene::setCurrent(&scene);
        scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        for (int i = 0; i < state.range(0); ++i) makeUnit(scene, i);
        // One untimed step keeps first-frame work out of the figure.
        scene.step(1.0f / 60);
        for (auto _ : state) scene.step(1.0f / 60);
        // Items are frames times units, so the reported rate is unit updates per second.
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    engine::Settings::setCurrent(nullptr);
}
BENCHMARK(BM_UnitsFrame)->Arg(100)->Arg(500);

void BM_Hit(benchmark::State& state) {
    engine::Settings settings;
    settings.setInt("设置_显示伤害", 0);
    engine::Settings::setCurrent(&settings);
    {
        engine::Scene scene("bench", 1);
        engine::Scene::setCurrent(&scene);
        scene.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        Data_单位主属性* target = makeUnit(scene, 0);
        Data_单位主属性* attacker = makeUnit(scene, 1);
        scene.step(1.0f / 60);
        // The scene isn't stepped here, so the time covers the output call alone, without any
        // frame update.
        for (auto _ : state) {
            game::输出::输出_伤害(&target->gameObject(), &attacker->gameObject(), 30, 10, 50, -1, game::伤害_属性类型::物理, game::伤害_弹药类型::近战, 0.2f, 0.1f);
            benchmark::DoNotOptimize(target->抗性_生命值);
        }
    }
    engine::Settings::setCurrent(nullptr);
}
BENCHMARK(BM_Hit);

}  // namespace

BENCHMARK_MAIN();
