// The lobbed shells: the arc and its landing, the height band, the re-arm on
// coming down and on a lost aim, the stun chance, and the melon's splash.

#include <cmath>

#include "combat/output.h"
#include "platform/animation/skeleton_animation.h"
#include "projectiles/cabbage_shell.h"
#include "projectiles/melon_shell.h"
#include "projectiles/projectile_record.h"
#include "tests/behaviours/fight_fixture.h"

using game::BAI_卷心菜投手子弹;
using game::BAI_西瓜投手子弹;
using game::Data_子弹主属性;
using game::伤害_弹药类型;

namespace fight_test {
namespace {

class Shell : public FightScene {
protected:
    // A shell as a thrower leaves it: camp 1, one hit, aimed 距离 ahead
    // (speed factor s), starting at height h0.
    Data_子弹主属性* shell(const char* name, float x, float distance, float h0 = 2, float s = 1, int row = 1, const std::function<void(Data_子弹主属性&)>& setup = {}) {
        engine::GameObject* o = engine::instantiate(name, {x, rowY(row)});
        auto* P = o->getComponent<Data_子弹主属性>();
        P->判断_阵营 = 1;
        game::输出::输出_阵营_子弹(P, 1);
        P->抗性_生命值_上限 = P->抗性_生命值 = 1;
        P->攻击_伤害 = 100;
        P->攻击_力度 = 4;
        P->攻击_击退 = 2;
        P->攻击_破甲比例 = 0.4f;
        P->攻击_防具穿透 = 0.2f;
        P->判断_行 = row;
        P->移动_移动方向 = {1, 0};
        P->移动_移动速度 = s * distance;
        P->移动_Y速度 = 25 - h0;
        P->移动_速度倍率 = s;
        P->判断_高度 = h0;
        P->碰撞_碰撞箱上位置 = x;
        if (setup) setup(*P);
        return P;
    }
    Data_子弹主属性* cabbage(float x, float distance, float h0 = 2, float s = 1, int row = 1) { return shell("测试卷心菜", x, distance, h0, s, row); }
    // A zombie-camp body (0.6 wide, 1 tall) that only takes hits.
    Data_单位主属性* body(float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return probe(stake(x, row, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            r.判断_体型 = 3;  // never stunned unless a case asks
            if (setup) setup(r);
        }));
    }
};

// h0 + (25 − h0)·t − 25·t² returns to 0 at t = 1: after 1 / s seconds,
// the aimed distance further on.
TEST_F(Shell, FliesItsArcAndComesDownWhereItWasAimed) {
    for (const float s : {1.0f, 0.7f}) {
        SCOPED_TRACE(s);
        Data_子弹主属性* P = cabbage(0, 6, 2, s);
        auto* ai = P->gameObject().getComponent<BAI_卷心菜投手子弹>();
        const engine::ObjectRef handle(&P->gameObject());
        float highest = 0, landedAt = -1;
        int n = 0;
        while (handle && P->抗性_生命值 > 0 && n < 300) {
            highest = std::max(highest, P->判断_高度);
            frames(1);
            ++n;
            if (ai->判断_落地 && landedAt < 0) landedAt = P->transform().position().x;
        }
        ASSERT_LT(n, 300);
        EXPECT_NEAR(n / 60.0f, 1 / s, 0.05f);
        EXPECT_NEAR(P->transform().position().x, 6, 0.3f);
        // The peak of the curve: h0 + (25 − h0)² / 100.
        EXPECT_NEAR(highest, 2 + 23 * 23 / 100.0f, 0.3f);
        EXPECT_GT(landedAt, 5);  // down to height 1 only near the end
        EXPECT_EQ(P->判断_高度, 0);
        EXPECT_TRUE(frameUntil([&] { return !handle; }, 60));
        EXPECT_EQ(sounds("中"), 1);
        frames(700);  // the long fixture clip ends
    }
}

TEST_F(Shell, FrozenAtGameSpeedZero) {
    manager->游戏属性_游戏速度 = 0;
    Data_子弹主属性* P = cabbage(0, 6);
    const float spin = P->Data_Arm->transform().rotation();
    frames(60);
    EXPECT_FLOAT_EQ(P->transform().position().x, 0);
    EXPECT_FLOAT_EQ(P->判断_高度, 2);
    EXPECT_FLOAT_EQ(P->移动_Y速度, 23);
    EXPECT_FLOAT_EQ(P->Data_Arm->transform().rotation(), spin);
}

// A body in the landing area overlaps the shell's box long before the shell
// is low enough for it; only the re-arm at height 1 meets it again.
TEST_F(Shell, HitsOnlyWithinItsHeightBandAndMeetsWhatItFliesOverOnTheWayDown) {
    Data_单位主属性* wide = body(5.5f, 1, [](Data_单位主属性& r) { r.transform().setLocalScale({8, 1}); });
    Data_单位主属性* low = body(9, 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::低矮; });
    Data_子弹主属性* P = cabbage(0, 6);
    frames(20);
    EXPECT_TRUE(hits(wide).empty());  // passed under while high
    ASSERT_TRUE(frameUntil([&] { return !hits(wide).empty(); }, 60));
    EXPECT_LE(P->判断_高度, 1.5f);
    EXPECT_EQ(hits(wide)[0].伤害类型_弹药类型, 伤害_弹药类型::投掷);
    EXPECT_FLOAT_EQ(hits(wide)[0].伤害值, 100);

    // A low unit, which no thrower targets, is hit all the same.
    cabbage(6, 3);
    ASSERT_TRUE(frameUntil([&] { return !hits(low).empty(); }, 120));
    EXPECT_EQ(hits(wide).size(), 1u);
}

// The shell's start already runs one step: it has risen to about 2.8 when
// the first contacts are reported.
TEST_F(Shell, AtLaunchItMeetsABodyThatReachesItsHeight) {
    Data_单位主属性* tall = body(0.1f, 1, [](Data_单位主属性& r) { r.判断_身高 = 2.6f; });
    Data_单位主属性* small = body(0.1f, 1, [](Data_单位主属性& r) { r.判断_身高 = 1.6f; });
    cabbage(0, 6);
    frames(2);
    EXPECT_EQ(hits(tall).size(), 1u);
    EXPECT_TRUE(hits(small).empty());
}

// The aim is lost when its unit no longer qualifies or is removed outright;
// either way the box re-arms and a unit it already overlaps is met again.
TEST_F(Shell, ALostAimReArmsTheHitBox) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "aim destroyed" : "aim died");
        Data_单位主属性* aim = body(20);
        Data_单位主属性* other = body(0.3f, 1, [](Data_单位主属性& r) { r.无法检测_子弹 = true; });
        Data_子弹主属性* P = cabbage(0, 0, 0.2f, 1, 1);
        P->移动_速度倍率 = 0;  // hangs low over `other`
        P->判断_当前目标 = aim;
        auto* ai = P->gameObject().getComponent<BAI_卷心菜投手子弹>();
        ai->判断_落地 = true;
        frames(3);
        other->无法检测_子弹 = false;  // still overlapping: no new contact by itself
        frames(3);
        EXPECT_TRUE(hits(other).empty());
        if (destroyed)
            scene.destroy(&aim->gameObject());
        else
            aim->抗性_生命值 = 0;
        frames(3);
        EXPECT_TRUE(P->判断_当前目标.id().isNull());
        EXPECT_EQ(hits(other).size(), 1u);
        scene.destroy(&other->gameObject());
        if (!destroyed) scene.destroy(&aim->gameObject());
        frames(60);
    }
}

TEST_F(Shell, StunsOnlySmallUnitsWhoseHeadIsBare) {
    struct Case {
        float size;
        bool headGuard;
        float gear;
        float rate;
    };
    const Case cases[] = {
        {1, false, 0, 0.5f},
        {2, false, 0, 0.25f},
        {1, true, 0, 0.5f},  // the guard is broken
        {1, true, 1e6f, 0},
        {2.5f, false, 0, 0},
        {0, false, 0, 0},  // no size: never, not always
        {-1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " guard " << c.headGuard << " gear " << c.gear);
        Data_单位主属性* u = body(0, 1, [&](Data_单位主属性& r) {
            r.判断_体型 = c.size;
            r.抗性_防具_头部保护 = c.headGuard;
            r.抗性_防具_生命值上限 = r.抗性_防具_生命值 = c.gear;
        });
        Data_子弹主属性* P = cabbage(0, 6, 0.5f);
        auto* ai = P->gameObject().getComponent<BAI_卷心菜投手子弹>();
        frames(1);
        int stunned = 0;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            P->抗性_生命值 = 1;
            u->状态_晕厥 = 0;
            u->抗性_生命值 = 1000;
            u->抗性_防具_生命值 = c.gear;
            ai->onTriggerEnter(*u->gameObject().getComponent<engine::BoxVolume>());
            stunned += u->状态_晕厥 > 0;
            if (u->状态_晕厥 > 0) {
                EXPECT_FLOAT_EQ(u->状态_晕厥, 4);
            }
        }
        EXPECT_NEAR(static_cast<float>(stunned) / n, c.rate, 0.07f);
        scene.destroy(&u->gameObject());
        scene.destroy(&P->gameObject());
        frames(1);
    }
}

// Row 2 holds the struck unit and seven more within reach, row 3 four, row 1
// three, row 4 one: shares of 40 % for the first five counted (own row
// first), 20 % to the eleventh, then 10 %; the struck unit only once.
TEST_F(Shell, TheMelonSplashesThreeRowsWithFallingShares) {
    Data_单位主属性* struck = body(0, 2);
    std::vector<Data_单位主属性*> row2, row3, row1;
    for (int i = 0; i < 7; ++i) row2.push_back(body(0.5f + 0.2f * i, 2));
    for (int i = 0; i < 4; ++i) row3.push_back(body(-1, 3));
    for (int i = 0; i < 3; ++i) row1.push_back(body(1, 1));
    Data_单位主属性* twoRowsAway = body(0, 4);
    Data_单位主属性* outOfReach = body(2.4f, 2);  // edge 2.1
    manager->单位集_添加(2, row2[0]);             // listed twice: still splashed once
    Data_子弹主属性* P = shell("测试西瓜", 0, 0, 0.3f, 1, 2);
    P->移动_Y速度 = -1;
    auto* melon = P->gameObject().getComponent<BAI_西瓜投手子弹>();
    ASSERT_TRUE(frameUntil([&] { return P->状态_命中; }, 30));
    EXPECT_EQ(melon->判断_击中目标.get(), struck);
    ASSERT_EQ(hits(struck).size(), 1u);
    EXPECT_FLOAT_EQ(hits(struck)[0].伤害值, 100);
    auto share = [](Data_单位主属性* u) { return hits(u).size() == 1 ? hits(u)[0].伤害值 / 100 : -1; };
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(share(row2[static_cast<size_t>(i)]), i < 5 ? 0.4f : 0.2f) << "row 2, " << i;
    for (Data_单位主属性* u : row3) EXPECT_FLOAT_EQ(share(u), 0.2f);
    for (Data_单位主属性* u : row1) EXPECT_FLOAT_EQ(share(u), 0.1f);
    EXPECT_TRUE(hits(twoRowsAway).empty());
    EXPECT_TRUE(hits(outOfReach).empty());
    const auto& A = hits(row3[0])[0];
    EXPECT_FLOAT_EQ(A.方向, 1);
    EXPECT_FLOAT_EQ(A.破甲比例, 0.2f);
    EXPECT_FLOAT_EQ(A.防具穿透, 0.2f);
    EXPECT_GE(A.力度, 4 * 0.5f * 0.75f);
    EXPECT_LE(A.力度, 4 * 0.5f * 1.25f);
}

TEST_F(Shell, AMelonOnBareGroundSplashesEveryoneNearItsLandingPoint) {
    Data_单位主属性* nearby = body(1.5f, 1);
    Data_单位主属性* below = body(5.8f, 2);
    shell("测试西瓜", 0, 5);
    frames(120);
    EXPECT_TRUE(hits(nearby).empty());  // it flew over
    ASSERT_EQ(hits(below).size(), 1u);
    EXPECT_FLOAT_EQ(hits(below)[0].伤害值, 40);
}

}  // namespace
}  // namespace fight_test
