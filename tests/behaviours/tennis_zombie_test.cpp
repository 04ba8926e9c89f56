// The tennis zombie and its ball: the serve's range and targets, once only,
// not while biting, kept through an interrupted serve; what the ball carries
// and whom it passes over, its spin, and a ball frozen at game speed 0.

#include "behaviours/zombies/tennis_zombie.h"

#include <cmath>

#include "combat/output.h"
#include "fight_fixture.h"
#include "projectiles/projectile_record.h"
#include "projectiles/tennis_ball.h"

using game::AI_网球僵尸;
using game::Data_子弹主属性;

namespace fight_test {
namespace {

class TennisZombie : public FightScene {
protected:
    // Facing -x, bite 50, force 10, knockback 5, armour break 0.1, reach 0.3,
    // size 1; a stake's half-width is 0.3, so edge = |dx| - 0.3.
    Data_单位主属性* tennis(float x, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试网球僵尸", x, 1, setup); }
    static AI_网球僵尸* ai(Data_单位主属性* r) { return behaviour<AI_网球僵尸>(r); }
    std::vector<Data_子弹主属性*> balls() const { return live<Data_子弹主属性>(); }
    // Frames until the zombie enters "spell", at most n; false if it never did.
    bool serves(Data_单位主属性* z, int n) {
        return frameUntil([&] { return state(z) == "spell"; }, n);
    }
};

TEST_F(TennisZombie, ServesOneBallAtAnEnemyWithinSixSizesAndThenOnlyBites) {
    Data_单位主属性* far = probe(stake(5 - 6.3f));  // edge exactly 6, far beyond biting reach
    Data_单位主属性* z = tennis(5);
    ASSERT_TRUE(serves(z, 30));
    ASSERT_TRUE(frameUntil([&] { return !balls().empty(); }, 60));
    Data_子弹主属性* P = balls()[0];
    // 0.75 ahead of the server, at most a step flown.
    EXPECT_NEAR(P->transform().position().x, z->transform().position().x - 0.75f, 0.21f);
    EXPECT_LE(P->transform().position().x, z->transform().position().x - 0.75f);
    EXPECT_FLOAT_EQ(P->攻击_伤害, 250);
    EXPECT_FLOAT_EQ(P->攻击_力度, 100);  // ten times, no random factor
    EXPECT_FLOAT_EQ(P->攻击_击退, 50);
    EXPECT_FLOAT_EQ(P->攻击_破甲比例, 0.2f);
    EXPECT_FLOAT_EQ(P->移动_移动速度, 12);
    EXPECT_FLOAT_EQ(P->判断_高度, 0.9f);
    EXPECT_EQ(P->判断_主人.get(), z);
    EXPECT_EQ(P->判断_阵营, 2);
    EXPECT_FALSE(ai(z)->技能_技能充能);
    EXPECT_EQ(sounds("射"), 1);
    frames(1);
    EXPECT_EQ(slot(z, "网球拍"), -1);
    ASSERT_TRUE(frameUntil([&] { return !hits(far).empty(); }, 60));
    EXPECT_FLOAT_EQ(hits(far)[0].伤害值, 250);
    EXPECT_EQ(hits(far)[0].伤害类型_弹药类型, game::伤害_弹药类型::射击);
    EXPECT_FLOAT_EQ(z->经验_经验值, 0);  // the ball credits nobody
    EXPECT_FALSE(serves(z, 300));        // never again
    EXPECT_EQ(slot(z, "网球拍"), -1);
    EXPECT_EQ(balls().size(), 0u);
}

TEST_F(TennisZombie, OnlyAGroundOrLowAirEnemyInRangeStartsAServe) {
    struct Case {
        const char* name;
        float dx;
        std::function<void(Data_单位主属性&)> setup;
        bool serves;
    };
    using T = game::单位_碰撞类型;
    const Case cases[] = {
        {"just beyond six sizes", 6.4f, {}, false},
        {"low air", 3, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::低空; }, true},
        {"prone", 3, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::伏地; }, false},
        {"burrowed", 3, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::潜地; }, false},
        {"flying", 3, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::飞行; }, false},
        {"low", 3, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::低矮; }, false},
        {"hidden from range", 3, [](Data_单位主属性& r) { r.无法检测_远程 = true; }, false},
        {"behind it", -3, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* u = stake(5 - c.dx, 1, c.setup);
        Data_单位主属性* z = tennis(5, [](Data_单位主属性& r) { r.移动_移动速度 = 0; });
        EXPECT_EQ(serves(z, 30), c.serves);
        scene.destroy(&z->gameObject());
        scene.destroy(&u->gameObject());
        frames(1);
    }
}

TEST_F(TennisZombie, APointBlankServeFliesPastItsTarget) {
    // The ball appears 0.75 ahead, beyond a target whose body ends 0.6 away.
    Data_单位主属性* close = probe(stake(4.7f));
    Data_单位主属性* z = tennis(5);
    ASSERT_TRUE(serves(z, 30));
    ASSERT_TRUE(frameUntil([&] { return !balls().empty(); }, 60));
    frames(60);
    for (const game::伤害参数& h : hits(close)) EXPECT_NE(h.伤害类型_弹药类型, game::伤害_弹药类型::射击);
}

TEST_F(TennisZombie, ALowEnemyGetsNoServeButIsBitten) {
    Data_单位主属性* low = stake(4.5f, 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::低矮; });
    Data_单位主属性* z = tennis(5, [](Data_单位主属性& r) { r.攻击_间隔 = 1; });
    ASSERT_TRUE(frameUntil([&] { return low->抗性_生命值 < 1000; }, 120));
    EXPECT_TRUE(ai(z)->技能_技能充能);
    EXPECT_EQ(slot(z, "网球拍"), 0);
}

TEST_F(TennisZombie, ABitingZombieServesOnlyOnceItIsBackOnItsFeet) {
    Data_单位主属性* near = stake(4.5f);  // in biting reach, and in serving range too
    Data_单位主属性* z = tennis(5, [](Data_单位主属性& r) { r.攻击_间隔 = 1; });
    frames(1);
    z->动画_当前动画 = "attack";  // already biting when the first scan comes
    z->动画_播放动画.clear();
    frames(2);
    EXPECT_EQ(state(z), "attack");
    ASSERT_TRUE(frameUntil([&] { return state(z) != "attack"; }, 120));
    EXPECT_LT(near->抗性_生命值, 1000);  // the bite ran to its end
    EXPECT_TRUE(serves(z, 10));
}

TEST_F(TennisZombie, AServeCutShortKeepsItsCharge) {
    stake(5 - 3);
    Data_单位主属性* z = tennis(5);
    ASSERT_TRUE(serves(z, 30));
    // Above twice the poise of 20: a heavy flinch before "SPELL".
    game::输出::输出_伤害(&z->gameObject(), nullptr, 0, 41, 0, 1, game::伤害_属性类型::物理, game::伤害_弹药类型::射击, 0, 0);
    EXPECT_EQ(state(z), "bhit");
    ASSERT_TRUE(frameUntil([&] { return state(z) != "bhit"; }, 120));
    EXPECT_TRUE(ai(z)->技能_技能充能);
    EXPECT_EQ(balls().size(), 0u);
    ASSERT_TRUE(serves(z, 30));  // serves again once back on its feet
    ASSERT_TRUE(frameUntil([&] { return !balls().empty(); }, 60));
}

class TennisBall : public FightScene {
protected:
    // A served ball of camp 2 flying to -x along row 1.
    Data_子弹主属性* ball(float x) {
        engine::GameObject* o = engine::instantiate("测试网球", {x, rowY(1)});
        auto* P = o->getComponent<Data_子弹主属性>();
        P->判断_阵营 = 2;
        game::输出::输出_阵营_子弹(P, 2);
        P->抗性_生命值_上限 = P->抗性_生命值 = 1;
        P->攻击_伤害 = 100;
        P->判断_行 = 1;
        P->移动_移动方向 = {-1, 0};
        P->移动_移动速度 = 12;
        P->判断_高度 = 0.9f;
        P->碰撞_碰撞箱上位置 = x;
        o->transform().setLocalScale({-1, 1});
        return P;
    }
    static float spin(Data_子弹主属性* P) { return P->Data_Arm.get()->transform().rotation(); }
};

TEST_F(TennisBall, PassesOverWhatItMayNotHitAndSpinsUntilItHits) {
    using T = game::单位_碰撞类型;
    std::vector<Data_单位主属性*> passed;
    for (T t : {T::伏地, T::潜地, T::低矮, T::飞行}) passed.push_back(probe(stake(2 - 0.5f * float(passed.size()), 1, [t](Data_单位主属性& r) { r.判断_碰撞类型 = t; })));
    Data_单位主属性* hit = probe(stake(-2));
    Data_子弹主属性* P = ball(4);
    frames(1);
    const float before = spin(P);
    frames(6);
    // -600 × σ degrees a second, σ = -1 flying to -x: 60 degrees in 0.1 s.
    EXPECT_NEAR(std::remainder(spin(P) - before - 60, 360.0f), 0, 1);
    ASSERT_TRUE(frameUntil([&] { return P->抗性_生命值 <= 0; }, 120));
    for (Data_单位主属性* u : passed) EXPECT_TRUE(hits(u).empty());
    ASSERT_EQ(hits(hit).size(), 1u);
    EXPECT_FLOAT_EQ(hits(hit)[0].伤害值, 100);
    frames(1);
    const float spent = spin(P);  // the end's tilt is applied once, then it stays
    frames(5);
    EXPECT_FLOAT_EQ(spin(P), spent);
}

TEST_F(TennisBall, AtGameSpeedZeroItNeitherFliesNorSpins) {
    manager->游戏属性_游戏速度 = 0;
    Data_子弹主属性* P = ball(4);
    frames(2);
    const float x = P->transform().position().x, r = spin(P);
    frames(30);
    EXPECT_FLOAT_EQ(P->transform().position().x, x);
    EXPECT_FLOAT_EQ(spin(P), r);
}

}  // namespace
}  // namespace fight_test
