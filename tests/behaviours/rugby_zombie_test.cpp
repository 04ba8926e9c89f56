// The rugby zombie: the charge (when it fills, when it does not), the run,
// the charge strike and the bite with and without the helmet, the stun of
// small targets, the helmet's wear, and flinches in every state.

#include "behaviours/zombies/rugby_zombie.h"

#include "fight_fixture.h"
#include "presentation/severed_limb.h"

using game::AI_橄榄球僵尸;

namespace fight_test {
namespace {

class RugbyZombie : public FightScene {
protected:
    Data_单位主属性* rugby(float x, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试橄榄球僵尸", x, 1, setup); }
    static AI_橄榄球僵尸* ai(Data_单位主属性* r) { return behaviour<AI_橄榄球僵尸>(r); }
    static void enter(Data_单位主属性* r, const char* s) {
        r->动画_当前动画 = s;
        r->动画_播放动画.clear();
    }
};

TEST_F(RugbyZombie, WalkingFillsTheChargeThenItWindsUpRunsAndRamsTheFirstPlant) {
    Data_单位主属性* plant = stake(0, 1, [](Data_单位主属性& r) { r.判断_体型 = 1; });
    Data_单位主属性* z = rugby(6);
    frames(1);
    ASSERT_EQ(state(z), "walk");
    // Charge interval 2 s at animation speed 1: the wind-up comes after 2 s of walking.
    ASSERT_TRUE(frameUntil([&] { return state(z) == "run_redy"; }, 200));
    EXPECT_NEAR(scene.time().time, 2.0, 0.05);
    EXPECT_FLOAT_EQ(ai(z)->攻击_特殊间隔, 0);
    EXPECT_FLOAT_EQ(z->移动_当前速度, 0.5f);  // a speed per second; it walked this frame too
    ASSERT_TRUE(frameUntil([&] { return state(z) == "run"; }, 60));
    frames(1);
    EXPECT_FLOAT_EQ(z->移动_当前速度, 5);
    EXPECT_FLOAT_EQ(ai(z)->攻击_特殊间隔, 0);  // no filling while running
    // Smaller than itself (1 < 3): a full ram, eight bites' worth with the helmet, and a stun.
    ASSERT_TRUE(frameUntil([&] { return state(z) == "run_attack"; }, 120));
    ASSERT_TRUE(frameUntil([&] { return plant->抗性_生命值 < 1000; }, 60));
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000 - 400);
    EXPECT_FLOAT_EQ(plant->状态_晕厥, 4);
    EXPECT_EQ(sounds("撞"), 1);
    EXPECT_TRUE(frameUntil([&] { return state(z) == "stand"; }, 60));
}

TEST_F(RugbyZombie, ChargeStrikesByHelmetTargetSizeAndHealth) {
    struct Case {
        const char* name;
        float helmet, size, health;
        const char* ram;
        float damage;
        bool stunned;
    };
    // Bite B = 50.
    const Case cases[] = {
        {"helmet, small target", 200, 1, 200, "run_attack", 400, true},
        {"helmet, as big", 200, 3, 200, "run_hit", 200, false},     // half, and too big to stun
        {"no helmet, small", 0, 1, 200, "run_attack", 200, false},  // helmet gone: no stun
        {"no helmet, as big", 0, 3, 200, "run_hit", 100, false},
        {"helmet, size 0", 200, 0, 200, "run_attack", 400, false},  // no body: no stun
        {"corpse", 200, 1, 45, "run_attack", 0, false},             // runs, strikes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* plant = stake(0, 1, [&](Data_单位主属性& r) { r.判断_体型 = c.size; });
        Data_单位主属性* z = rugby(1.5f, [&](Data_单位主属性& r) {
            r.抗性_防具_生命值 = c.helmet;
            r.抗性_生命值 = c.health;
        });
        frames(1);
        enter(z, "run");
        ASSERT_TRUE(frameUntil([&] { return state(z) != "run"; }, 60));
        EXPECT_EQ(state(z), c.ram);
        frames(50);
        EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000 - c.damage);
        EXPECT_EQ(plant->状态_晕厥 > 0, c.stunned);
        scene.destroy(&z->gameObject());
        scene.destroy(&plant->gameObject());
        frames(1);
    }
}

TEST_F(RugbyZombie, TheChargeFillsOnlyWhileWalking) {
    Data_单位主属性* plant = stake(0);
    Data_单位主属性* z = rugby(0.5f);
    frames(2);
    z->判断_当前目标 = plant;
    for (const char* s : {"stand", "attack", "hit", "bhit", "run_redy", "run", "run_attack"}) {
        enter(z, s);
        ai(z)->攻击_特殊间隔 = 0;
        ai(z)->更新_状态更新();
        EXPECT_FLOAT_EQ(ai(z)->攻击_特殊间隔, 0) << s;
    }
    // Stunned while walking: held in "yj" with the charge.
    z->判断_当前目标.reset();
    enter(z, "walk");
    z->状态_晕厥 = 1;
    ai(z)->更新_状态更新();
    EXPECT_EQ(state(z), "yj");
    EXPECT_FLOAT_EQ(ai(z)->攻击_特殊间隔, 0);
    z->状态_晕厥 = 0;
    enter(z, "walk");
    ai(z)->更新_状态更新();
    EXPECT_GT(ai(z)->攻击_特殊间隔, 0);
}

TEST_F(RugbyZombie, AChargeFillingWithATargetInReachIsSpentStanding) {
    Data_单位主属性* plant = stake(0);
    Data_单位主属性* z = rugby(0.5f);
    frames(2);
    enter(z, "walk");
    z->判断_当前目标 = plant;
    ai(z)->攻击_特殊间隔 = ai(z)->攻击_特殊间隔上限;
    ai(z)->更新_状态更新();
    EXPECT_EQ(state(z), "stand");
    EXPECT_FLOAT_EQ(ai(z)->攻击_特殊间隔, 0);
}

TEST_F(RugbyZombie, HelmetedBitesHitTwiceAsHardAndStunSmallUnguardedTargets) {
    struct Case {
        const char* name;
        float helmet, size;
        bool guarded;
        float damage;
        int low, high;  // stuns out of 2000
    };
    const Case cases[] = {
        {"size 1", 200, 1, false, 100, 900, 1100},
        {"size 2", 200, 2, false, 100, 420, 580},
        {"size 3", 200, 3, false, 100, 0, 0},
        {"guarded head", 200, 1, true, 0, 0, 0},  // the gear takes the bite
        {"no helmet", 0, 1, false, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* plant = stake(0, 1, [&](Data_单位主属性& r) {
            r.判断_体型 = c.size;
            r.抗性_防具_头部保护 = c.guarded;
            r.抗性_防具_生命值 = c.guarded ? 1e6f : 0;
        });
        Data_单位主属性* z = rugby(0.5f, [&](Data_单位主属性& r) { r.抗性_防具_生命值 = c.helmet; });
        frames(1);
        int stuns = 0;
        for (int i = 0; i < 2000; ++i) {
            plant->状态_晕厥 = 0;
            plant->抗性_生命值 = 1000;
            plant->抗性_防具_生命值 = c.guarded ? 1e6f : 0;
            ai(z)->响应_事件响应("frameEvent", "ATTACK");
            if (i == 0) {
                EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000 - c.damage);
            }
            if (plant->状态_晕厥 > 0) ++stuns;
        }
        EXPECT_GE(stuns, c.low);
        EXPECT_LE(stuns, c.high);
        scene.destroy(&z->gameObject());
        scene.destroy(&plant->gameObject());
        frames(1);
    }
}

TEST_F(RugbyZombie, TheHelmetWearsOnItsOwnSlotWhateverTheGearName) {
    for (const char* gear : {"橄榄球头盔", ""}) {
        SCOPED_TRACE(gear);
        Data_单位主属性* z = rugby(5, [&](Data_单位主属性& r) { r.抗性_防具 = gear; });
        frames(1);
        EXPECT_EQ(slot(z, "橄榄球头盔"), 0);
        z->抗性_防具_生命值 = 100;
        frames(1);
        EXPECT_EQ(slot(z, "橄榄球头盔"), 1);
        EXPECT_FLOAT_EQ(z->状态_防具损坏修正, 0.5f);
        z->抗性_防具_生命值 = 0;
        frames(1);
        EXPECT_EQ(slot(z, "橄榄球头盔"), -1);
        scene.destroy(&z->gameObject());
        frames(1);
    }
    EXPECT_EQ(live<game::Data_断肢主属性>().size(), 2u);
}

TEST_F(RugbyZombie, StrongHitsMakeItFlinchInEveryLivingState) {
    Data_单位主属性* z = rugby(5, [](Data_单位主属性& r) { r.抗性_防具_生命值 = 0; });
    frames(1);
    game::伤害参数 A;
    A.力度 = 30;  // above the poise of 20, below twice it
    for (const char* s : {"stand", "walk", "attack", "run_redy", "run", "run_attack", "run_hit", "yj", "hit"}) {
        enter(z, s);
        ai(z)->事件响应_伤害(A);
        EXPECT_EQ(state(z), "hit") << s;
    }
    enter(z, "death");
    ai(z)->事件响应_伤害(A);
    EXPECT_EQ(state(z), "death");
}

}  // namespace
}  // namespace fight_test
