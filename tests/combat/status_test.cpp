/*
 * Checks unit statuses from raising to effect: timers set by name, the derived values and colour
 * slots rebuilt by the state update, the periodic ticks, and the tint drawn on the skeleton's
 * meshes. Some tests call the update directly to read one rebuild; others step the scene, where
 * timers run down and ticks fire. Two clocks matter: timers, ticks and knockback follow game
 * speed, while the tint fade follows the scene's own time scale. Base values are set while the
 * unit is built, before its first update.
 */
#include <functional>

#include "combat/output.h"
#include "combat_fixture.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/render/mesh_renderer.h"
#include "test_parts.h"

using game::输出;

namespace combat_test {
namespace {

class Statuses : public CombatScene {};

TEST_F(Statuses, EachNameRaisesItsOwnTimerAndNothingElse) {
    struct 名称 {
        const char* 名;
        // A pointer to member lets one table both name the status to raise and find the timer to
        // read.
        float Data_单位主属性::*计时;
    };
    const 名称 表[] = {
        {"受伤", &Data_单位主属性::状态_受伤},
        {"晕厥", &Data_单位主属性::状态_晕厥},
        {"中毒_除草剂", &Data_单位主属性::状态_中毒_除草剂},
        {"水壶", &Data_单位主属性::状态_水壶},
        {"绿化带", &Data_单位主属性::状态_Buff_绿化带},
        {"旗帜", &Data_单位主属性::状态_旗帜},
    };
    for (const 名称& n : 表) {
        SCOPED_TRACE(n.名);
        Data_单位主属性* t = unit("目标");
        输出::输出_状态(t, n.名, 3);
        // Rows are compared by address, so the raised row alone expects 3 and the others 0; a name
        // wired to a wrong timer fails twice.
        for (const 名称& other : 表) EXPECT_FLOAT_EQ(t->*other.计时, &other == &n ? 3.0f : 0.0f) << other.名;
        EXPECT_FLOAT_EQ(t->状态_巨人狂暴, 0);
    }
}

TEST_F(Statuses, MaxRuleImmunityAndUnknownNames) {
    struct 案例 {
        const char* 名;
        const char* 状态;
        float 之前, 新, 之后;
        bool 免疫中毒;
    };
    const 案例 表[] = {
        {"a shorter stun keeps the running one", "晕厥", 5, 4, 5, false},
        {"a longer stun replaces it", "晕厥", 2, 4, 4, false},
        {"the same length changes nothing", "晕厥", 4, 4, 4, false},
        {"herbicide on a poison-immune unit is refused", "中毒_除草剂", 0, 5, 0, true},
        {"herbicide otherwise", "中毒_除草剂", 0, 5, 5, false},
        {"immunity only refuses herbicide", "晕厥", 0, 4, 4, true},
        {"a negative time never shortens", "晕厥", 2, -3, 2, false},
    };
    for (const 案例& c : 表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) { r.属性_免疫中毒 = c.免疫中毒; });
        // Bound by reference, so the value set before the call and the one read after it are the
        // same timer. The table uses just these two names.
        float& 计时 = std::string(c.状态) == "晕厥" ? t->状态_晕厥 : t->状态_中毒_除草剂;
        计时 = c.之前;
        输出::输出_状态(t, c.状态, c.新);
        EXPECT_FLOAT_EQ(计时, c.之后);
    }

    Data_单位主属性* t = unit("目标");
    // Names must match exactly: 晕厥 with a trailing space raises nothing. 巨人狂暴 has a timer, but it
    // cannot be raised by name.
    for (const char* 未知 : {"巨人狂暴", "中毒", "", "晕厥 ", "stun"}) 输出::输出_状态(t, 未知, 9);
    输出::输出_状态(nullptr, "晕厥", 4);
    EXPECT_FLOAT_EQ(t->状态_巨人狂暴, 0);
    EXPECT_FLOAT_EQ(t->状态_晕厥, 0);
    EXPECT_FLOAT_EQ(t->状态_受伤, 0);
}

// Derived values after one state update; every case starts from armour 8,
// gear armour 6, level 0, and no statuses.
struct 派生期望 {
    // The defaults describe a unit without modifiers, so a case names just the values it changes.
    float 攻伤 = 1, 抗伤 = 1, 攻动 = 1, 全动 = 1, 移动 = 1, 护甲 = 8, 防具护甲 = 6, 附破 = 0, 附攻 = 0, 成长 = 1;
};
struct 派生案例 {
    const char* 名;
    std::function<void(Data_单位主属性&)> 设定;
    派生期望 期望;
};

TEST_F(Statuses, DerivedValuesAndTheOrderOfModifiers) {
    // Levels scale linearly: level 2 gives 0.15 and level 4 gives 0.3. Bonuses to attack damage
    // add up, but cabbage stacks multiply the level's attack speed: 1.3 * 1.3 = 1.69, not 1.6.
    const 派生案例 表[] = {
        {"plain level 0", [](Data_单位主属性&) {}, {}},
        {"level 4", [](Data_单位主属性& r) { r.经验_等级 = 4; }, {.攻伤 = 1.3f, .抗伤 = 0.7f, .攻动 = 1.3f}},
        {"green-leaf mark on a leaf-tagged unit", [](Data_单位主属性& r) { r.装备_绿叶印记 = r.标签_绿叶 = true; }, {.攻伤 = 1.1f, .护甲 = 18, .附破 = 0.1f}},
        {"green-leaf mark on another unit", [](Data_单位主属性& r) { r.装备_绿叶印记 = true; }, {.攻伤 = 1.1f, .附破 = 0.1f}},
        {"nut shell", [](Data_单位主属性& r) { r.装备_坚果壳 = true; }, {.护甲 = 28}},
        {"sawtooth leaf", [](Data_单位主属性& r) { r.装备_锯齿叶 = true; }, {.附攻 = 25}},
        {"green leaf + green belt + herbicide: additions first, halving last",
         [](Data_单位主属性& r) {
             // Damage: 1 + 0.15 + 0.1 + 0.2 = 1.45, halved to 0.725; halving before the additions
             // would give 0.95. Armour: 8 + 10 = 18, halved to 9, where the other order would give
             // 14. Attack speed is not halved and stays 1.15.
             r.经验_等级 = 2;
             r.装备_绿叶印记 = r.标签_绿叶 = true;
             r.状态_Buff_绿化带 = 3;
             r.状态_中毒_除草剂 = 5;
         },
         {.攻伤 = (1 + 0.15f + 0.1f + 0.2f) * 0.5f, .抗伤 = 0.85f, .攻动 = 1.15f, .护甲 = 9, .防具护甲 = 3, .附破 = 0.1f}},
        {"herbicide halves even with toxin resistance 0", [](Data_单位主属性& r) { r.状态_中毒_除草剂 = 5; }, {.攻伤 = 0.5f, .护甲 = 4, .防具护甲 = 3}},
        {"boxing-cabbage stacks 3", [](Data_单位主属性& r) { r.状态_Buff_拳击白菜 = 3; }, {.攻动 = 1.3f}},
        {"boxing-cabbage stacks multiply the level's speed", [](Data_单位主属性& r) { r.经验_等级 = 4; r.状态_Buff_拳击白菜 = 3; }, {.攻伤 = 1.3f, .抗伤 = 0.7f, .攻动 = 1.3f * 1.3f}},
        {"blossom-guard stacks 4", [](Data_单位主属性& r) { r.状态_Buff_繁花守卫 = 4; }, {.攻伤 = 1.4f}},
        {"flag rally", [](Data_单位主属性& r) { r.状态_旗帜 = 3; }, {.移动 = 1.4f}},
        {"giant rage on a slow base", [](Data_单位主属性& r) { r.属性_全局动画 = 0.5f; r.状态_巨人狂暴 = 3; }, {.全动 = 2.5f}},
        {"worn gear lowers gear armour, kept across frames", [](Data_单位主属性& r) { r.状态_防具损坏修正 = 0.5f; }, {.防具护甲 = 3}},
        {"watering can doubles growth", [](Data_单位主属性& r) { r.状态_水壶 = 30; }, {}},
    };
    for (const 派生案例& c : 表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) {
            r.抗性_护甲 = 8;
            r.抗性_防具_护甲 = 6;
            c.设定(r);
        });
        // Stale derived values from a previous frame must not survive the reset.
        t->状态_护甲 = 99;
        t->状态_修正_攻击伤害 = 99;
        // Called directly instead of through a scene step, so the checks read the result of
        // exactly one rebuild.
        t->更新_状态更新();
        const 派生期望& e = c.期望;
        EXPECT_NEAR(t->状态_修正_攻击伤害, e.攻伤, 1e-5);
        EXPECT_NEAR(t->状态_修正_伤害抗性, e.抗伤, 1e-5);
        EXPECT_NEAR(t->状态_攻击动画, e.攻动, 1e-5);
        EXPECT_NEAR(t->状态_全局动画, e.全动, 1e-5);
        EXPECT_NEAR(t->状态_移动动画, e.移动, 1e-5);
        EXPECT_NEAR(t->状态_护甲, e.护甲, 1e-5);
        EXPECT_NEAR(t->状态_防具护甲, e.防具护甲, 1e-5);
        EXPECT_NEAR(t->状态_附加_破甲比例, e.附破, 1e-5);
        EXPECT_NEAR(t->状态_附加_攻击伤害, e.附攻, 1e-5);
        // Growth is expected from the 水壶 timer itself: 2 while it runs, otherwise 1.
        EXPECT_NEAR(t->状态_成长速度, t->状态_水壶 > 0 ? 2.0f : 1.0f, 1e-5);
        EXPECT_FLOAT_EQ(t->状态_修正_破甲比例, 1);
        EXPECT_FLOAT_EQ(t->状态_修正_防具穿透, 1);
    }
}

TEST_F(Statuses, ColourSlotsFollowTableOrder) {
    Data_单位主属性* t = unit("目标");
    const engine::Color 白{1, 1, 1, 1};
    t->更新_状态更新();
    for (const engine::Color& c : t->颜色_显示颜色) EXPECT_EQ(c, 白);

    t->状态_受伤 = 1;
    t->更新_状态更新();
    EXPECT_EQ(t->颜色_显示颜色[0], (engine::Color{5, 5, 5, 1}));

    t->状态_旗帜 = 1;  // a flagged unit that is hit shows the rally, not the flash
    t->状态_中毒_除草剂 = 1;
    t->颜色_显示透明度 = 0.3f;
    t->更新_状态更新();
    // Slot 0 is shared by hurt and flag, and the flag wins while both run. Herbicide has slot 2 to
    // itself, so it shows beside either.
    EXPECT_EQ(t->颜色_显示颜色[0], (engine::Color{2, 1, 1, 1}));
    EXPECT_EQ(t->颜色_显示颜色[1], 白);
    EXPECT_EQ(t->颜色_显示颜色[2], (engine::Color{0, 3, 0, 1}));
    EXPECT_EQ(t->颜色_显示颜色[3], 白);
    // The update puts the alpha back to 1, so the 0.3 set above does not outlast a rebuild.
    EXPECT_FLOAT_EQ(t->颜色_显示透明度, 1);
}

TEST_F(Statuses, HerbicideTicksTwentyTimesResistanceIgnoringArmourUnclamped) {
    Data_单位主属性* t = unit("目标", {0, 0}, [](Data_单位主属性& r) {
        r.抗性_生命值 = 30;
        r.抗性_伤害_毒素 = 1;
        // Armour and gear are made large so that any share they took from a tick would show in the
        // loss or in the gear's life.
        r.抗性_护甲 = 1000;
        r.抗性_防具_生命值 = 500;
    });
    输出::输出_状态(t, "中毒_除草剂", 5);
    steps(7 * 60);
    const float 失去 = 30 - t->抗性_生命值;
    // Rounds the loss to whole ticks: 100 lost gives 5. The next check then proves that the loss
    // is a multiple of 20.
    const int 次 = static_cast<int>(失去 / 20 + 0.5f);
    EXPECT_NEAR(失去, 次 * 20.0f, 1e-3);
    EXPECT_GE(次, 4);
    EXPECT_LE(次, 5);              // "about five times": the shared counter's phase decides
    EXPECT_LT(t->抗性_生命值, 0);  // not clamped
    EXPECT_FLOAT_EQ(t->抗性_防具_生命值, 500);
    EXPECT_LE(t->状态_受伤, 0);  // no hurt flash from ticks
    const auto 文字 = texts();   // texts live one second, so only the last tick's may remain
    for (auto* x : 文字) {
        EXPECT_FLOAT_EQ(x->属性_伤害值, 20);
        EXPECT_EQ(x->属性_颜色, (engine::Color{1, 0.6f, 1, 1}));
    }

    // Leftover texts would fail the emptiness checks below.
    for (auto* x : 文字) scene.destroy(&x->gameObject());
    // No resistance below 0: a tick neither heals nor shows a "0".
    for (float 抗性 : {0.0f, -1.0f}) {
        SCOPED_TRACE(抗性);
        Data_单位主属性* 抗毒 = unit("抗毒", {0, 0}, [&](Data_单位主属性& r) { r.抗性_伤害_毒素 = 抗性; });
        输出::输出_状态(抗毒, "中毒_除草剂", 5);
        for (int i = 0; i < 3 * 60; ++i) {
            steps(1);
            // Checked on each frame because a text disappears after a second and could be missed
            // at the end.
            ASSERT_TRUE(texts().empty()) << "frame " << i;
        }
        EXPECT_FLOAT_EQ(抗毒->抗性_生命值, 100);
        // A resistance of -1 is raised to 0 in the derived value. The halved damage below shows
        // that the poison was active all the same.
        EXPECT_FLOAT_EQ(抗毒->状态_抗性_伤害_毒素, 0);
        EXPECT_FLOAT_EQ(抗毒->状态_修正_攻击伤害, 0.5f);
        scene.destroy(&抗毒->gameObject());
    }
}

TEST_F(Statuses, TicksFireOncePerSecondOfGameTimeForEveryStatus) {
    Data_单位主属性* t = unit("目标", {0, 0}, [](Data_单位主属性& r) {
        r.抗性_生命值 = 50;
        r.抗性_伤害_毒素 = 0.25f;  // 5 per tick
        r.状态_水壶 = 100;
        r.状态_中毒_除草剂 = 100;
    });
    manager->游戏属性_游戏速度 = 2;
    float 之前 = t->抗性_生命值;
    int 帧 = 0, 跳 = 0;
    for (; 帧 < 64; ++帧) {  // 2 s of game time in 1 s of frames
        // 1/64 is exact in binary, so 64 frames add up to exactly 1 s, or 2 s at speed 2, with no
        // rounding to shift a tick. Each tick heals 15 and takes 20 * 0.25 = 5, a net gain of 10.
        scene.step(1.0f / 64);
        if (t->抗性_生命值 != 之前) {
            ++跳;
            // heal 15 and poison 5 on the same frame
            EXPECT_FLOAT_EQ(t->抗性_生命值 - 之前, 10) << "frame " << 帧;
            之前 = t->抗性_生命值;
        }
    }
    EXPECT_EQ(跳, 2);
}

TEST_F(Statuses, HurtFlashLastsHalfAsLongUnderHerbicide) {
    auto 闪烁帧数 = [&](bool 中毒) {
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) {
            if (中毒) r.状态_中毒_除草剂 = 100;
        });
        // Starts the unit before the flash is raised, so that its first step is not counted among
        // the flash frames.
        steps(1, 1.0f / 64);
        输出::输出_状态(t, "受伤", 0.125f);
        int n = 0;
        for (int i = 0; i < 32; ++i) {
            scene.step(1.0f / 64);
            if (t->颜色_显示颜色[0] == engine::Color{5, 5, 5, 1}) ++n;
        }
        return n;
    };
    // 0.125 s is 8 frames of 1/64 s. Under herbicide the hurt timer runs down twice as fast, which
    // leaves 4.
    EXPECT_EQ(闪烁帧数(false), 8);
    EXPECT_EQ(闪烁帧数(true), 4);
}

TEST_F(Statuses, GameSpeedZeroFreezesTimersTicksAndDriftWhileTheTintFades) {
    Data_单位主属性* t = unit("目标", {1, 0}, [](Data_单位主属性& r) {
        r.状态_晕厥 = 4;
        r.状态_受伤 = 0.1f;
        r.状态_中毒_除草剂 = 5;
        r.状态_中毒计时 = 0.5f;
        r.抗性_伤害_毒素 = 1;
        r.移动_击退 = 10;
    });
    auto* 骨骼 = scene.createObject("骨骼", &t->transform())->addComponent<engine::SkeletonAnimation>();
    t->Data_Arm = 骨骼;
    auto* 材质 = scene.createObject("身体", &骨骼->transform())->addComponent<engine::MeshRenderer>();
    auto* 孙 = scene.createObject("手", &材质->transform())->addComponent<engine::MeshRenderer>();  // not a direct child

    manager->游戏属性_游戏速度 = 0;
    // Two seconds of frames, long enough for the fade to settle on the mean although game time
    // stands still.
    steps(120);
    EXPECT_FLOAT_EQ(t->状态_晕厥, 4);
    EXPECT_FLOAT_EQ(t->状态_受伤, 0.1f);
    EXPECT_FLOAT_EQ(t->状态_中毒_除草剂, 5);
    EXPECT_FLOAT_EQ(t->状态_中毒计时, 0.5f);
    EXPECT_FLOAT_EQ(t->抗性_生命值, 100);
    EXPECT_FLOAT_EQ(t->移动_击退, 10);
    EXPECT_FLOAT_EQ(t->transform().position().x, 1);
    // Slots: hurt (5,5,5), white, herbicide (0,3,0), white: mean (1.75, 2.5, 1.75).
    EXPECT_NEAR(t->颜色_当前颜色.r, 1.75f, 1e-3);
    EXPECT_NEAR(t->颜色_当前颜色.g, 2.5f, 1e-3);
    EXPECT_NEAR(t->颜色_当前颜色.b, 1.75f, 1e-3);
    EXPECT_EQ(材质->color, t->颜色_当前颜色);
    EXPECT_EQ(孙->color, (engine::Color{1, 1, 1, 1}));

    // The global time scale stops the fade too.
    t->状态_受伤 = 0;
    engine::Color 停 = t->颜色_当前颜色;
    // With hurt cleared the mean red falls to (1 + 1 + 0 + 1) / 4 = 0.75, so an unchanged colour
    // means that the fade itself stopped.
    scene.time().timeScale = 0;
    steps(30);
    EXPECT_EQ(t->颜色_当前颜色, 停);

    scene.time().timeScale = 1;
    manager->游戏属性_游戏速度 = 1;
    // With both clocks running again the timers move, so the values above were held by the speed
    // and not stuck.
    steps(1);
    EXPECT_LT(t->状态_晕厥, 4);
    EXPECT_LT(t->移动_击退, 10);
}

TEST_F(Statuses, TintFadesTowardsTheMeanAndCarriesTheAlpha) {
    Data_单位主属性* t = unit("目标");
    auto* 骨骼 = scene.createObject("骨骼", &t->transform())->addComponent<engine::SkeletonAnimation>();
    t->Data_Arm = 骨骼;
    auto* 材质 = scene.createObject("身体", &骨骼->transform())->addComponent<engine::MeshRenderer>();
    auto* 另一 = scene.createObject("头", &骨骼->transform())->addComponent<engine::MeshRenderer>();
    // 10 s outlasts all the steps up to the mesh checks, so the target colour stays the same while
    // the tint approaches it.
    输出::输出_状态(t, "受伤", 10);
    scene.step(1.0f / 60);
    // (5+1+1+1)/4 = 2; one sixth of the way from 1.
    EXPECT_NEAR(t->颜色_当前颜色.r, 1 + (2 - 1) / 6.0f, 1e-5);
    EXPECT_FLOAT_EQ(t->颜色_当前颜色.a, 1);
    steps(120);
    // At one sixth per step, the gap shrinks to 5/6 each time; after 121 steps it is far below the
    // tolerance.
    EXPECT_NEAR(材质->color.r, 2, 1e-3);
    EXPECT_EQ(另一->color, 材质->color);  // every direct child with a mesh renderer

    // Without a skeleton nothing is tinted and the colour stands.
    t->Data_Arm = nullptr;
    t->状态_受伤 = 0;
    const engine::Color 停 = t->颜色_当前颜色;
    // Black differs from the unit's current tint, so any write to the mesh during the steps would
    // show.
    材质->color = {0, 0, 0, 1};
    steps(10);
    EXPECT_EQ(t->颜色_当前颜色, 停);
    EXPECT_EQ(材质->color, (engine::Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace combat_test
