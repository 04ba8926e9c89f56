// The projectile frame told on the pea: flight, the stretched hit box, hits
// and what a pea passes through, its end, and the projectile hit box's list.

#include <cmath>

#include "combat/output.h"
#include "platform/render/sorting_group.h"
#include "projectiles/pea_projectile.h"
#include "projectiles/projectile_hit_box.h"
#include "projectiles/projectile_record.h"
#include "tests/behaviours/fight_fixture.h"

using game::Data_子弹主属性;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::伤害参数;

namespace fight_test {
namespace {

class Pea : public FightScene {
protected:
    // A pea as a shooter leaves it: camp 1, one hit, flying along its row.
    Data_子弹主属性* pea(float x, int row = 1, float direction = 1, const std::function<void(Data_子弹主属性&)>& setup = {}) {
        engine::GameObject* o = engine::instantiate("测试豌豆", {x, rowY(row)});
        auto* P = o->getComponent<Data_子弹主属性>();
        P->判断_阵营 = 1;
        game::输出::输出_阵营_子弹(P, 1);
        P->抗性_生命值_上限 = P->抗性_生命值 = 1;
        P->攻击_伤害 = 20;
        P->攻击_力度 = 4;
        P->攻击_击退 = 2;
        P->攻击_破甲比例 = 0.3f;
        P->攻击_防具穿透 = 0.2f;
        P->判断_行 = row;
        P->移动_移动方向 = {direction, 0};
        P->移动_移动速度 = 12;
        P->判断_高度 = 0.75f;
        P->碰撞_碰撞箱上位置 = x;
        o->transform().setLocalScale({direction < 0 ? -1.0f : 1.0f, 1});
        if (setup) setup(*P);
        return P;
    }
    // A zombie-camp target in row 1's lane that only takes hits. Peas do not
    // read the row lists, so it is not listed.
    Data_单位主属性* target(float x, const std::function<void(Data_单位主属性&)>& setup = {}) {
        Data_单位主属性* r = stake(x, 0, [&](Data_单位主属性& u) {
            u.判断_阵营 = 2;
            u.判断_行 = 1;
            if (setup) setup(u);
        });
        probe(r);
        return r;
    }
    static engine::BoxVolume* box(Data_子弹主属性* P) { return P->gameObject().getComponent<engine::BoxVolume>(); }
};

TEST_F(Pea, OneHitForOneHealthThenItStopsAndEndsItself) {
    Data_单位主属性* owner = stake(-5, 1, [](Data_单位主属性& r) { r.经验_经验获取 = 7; });
    Data_单位主属性* first = target(2);
    Data_单位主属性* second = target(2);
    Data_子弹主属性* P = pea(0, 1, 1, [&](Data_子弹主属性& p) { p.判断_主人 = owner; });
    const engine::ObjectRef handle(&P->gameObject());
    ASSERT_TRUE(frameUntil([&] { return P->抗性_生命值 <= 0; }, 60));
    // Both bodies were met in the same step; only the first reported is hit.
    EXPECT_EQ(hits(first).size(), 1u);
    EXPECT_TRUE(hits(second).empty());
    EXPECT_FLOAT_EQ(first->抗性_生命值, 1000 - 20);
    EXPECT_EQ(sounds("中"), 1);
    EXPECT_FLOAT_EQ(owner->经验_经验值, 7);
    const float x = P->transform().position().x;
    frames(1);
    EXPECT_TRUE(P->状态_命中);
    EXPECT_FLOAT_EQ(P->transform().position().x, x);
    engine::SkeletonAnimation* s = P->Data_Arm.get();
    EXPECT_EQ(s->currentAnimation(0), "zd_death");
    EXPECT_EQ(s->timeScale, 1);
    EXPECT_GE(s->transform().localRotation(), 0);
    EXPECT_LE(s->transform().localRotation(), 360);
    // "DEATH" of zd_death removes it.
    EXPECT_TRUE(frameUntil([&] { return !handle; }, 30));
    EXPECT_TRUE(hits(second).empty());
}

TEST_F(Pea, TheHitCarriesTheRecordsValues) {
    Data_单位主属性* u = target(1);
    Data_子弹主属性* P = pea(0);
    ASSERT_TRUE(frameUntil([&] { return !hits(u).empty(); }, 60));
    const 伤害参数& A = hits(u)[0];
    EXPECT_EQ(A.攻击目标.get(), &u->gameObject());
    EXPECT_EQ(A.攻击者.get(), &P->gameObject());
    EXPECT_FLOAT_EQ(A.伤害值, 20);
    EXPECT_FLOAT_EQ(A.力度, 4);
    EXPECT_FLOAT_EQ(A.击退, 2);
    EXPECT_FLOAT_EQ(A.方向, 1);
    EXPECT_EQ(A.伤害类型_属性类型, 伤害_属性类型::物理);
    EXPECT_EQ(A.伤害类型_弹药类型, 伤害_弹药类型::射击);
    EXPECT_FLOAT_EQ(A.破甲比例, 0.3f);
    EXPECT_FLOAT_EQ(A.防具穿透, 0.2f);
}

TEST_F(Pea, KnockbackDirectionFollowsTheSignOfItsFlightAndZeroCountsAsForward) {
    for (float direction : {0.0f, -1.0f, 1.0f}) {
        SCOPED_TRACE(direction);
        Data_单位主属性* u = target(0);
        pea(0, 1, direction);
        frames(2);
        ASSERT_EQ(hits(u).size(), 1u);
        EXPECT_FLOAT_EQ(hits(u)[0].方向, direction < 0 ? -1 : 1);
        scene.destroy(&u->gameObject());
        frames(1);
    }
}

TEST_F(Pea, PassesThroughWhatItMayNotHit) {
    using T = game::单位_碰撞类型;
    struct Case {
        const char* name;
        std::function<void(Data_单位主属性&)> setup;
    };
    auto type = [](T t) { return [t](Data_单位主属性& r) { r.判断_碰撞类型 = t; }; };
    const Case cases[] = {
        {"own camp", [](Data_单位主属性& r) { r.判断_阵营 = 1; }},
        {"another row (standing in this one's lane)", [](Data_单位主属性& r) { r.判断_行 = 2; }},
        {"health 0", [](Data_单位主属性& r) { r.抗性_生命值 = 0; }},
        {"undetectable", [](Data_单位主属性& r) { r.无法检测_真实 = true; }},
        {"invisible", [](Data_单位主属性& r) { r.无法检测_隐形 = true; }},
        {"ranged-proof", [](Data_单位主属性& r) { r.无法检测_远程 = true; }},
        {"projectile-proof", [](Data_单位主属性& r) { r.无法检测_子弹 = true; }},
        {"low", type(T::低矮)},
        {"prone", type(T::伏地)},
        {"burrowed", type(T::潜地)},
        {"flying", type(T::飞行)},
        {"none", type(T::无)},
    };
    std::vector<Data_单位主属性*> units;
    float x = 1;
    for (const Case& c : cases) {
        units.push_back(target(x, c.setup));
        x += 1;
    }
    Data_子弹主属性* P = pea(0);
    const engine::ObjectRef handle(&P->gameObject());
    frames(90);  // 18 units of flight: past every one of them
    ASSERT_TRUE(handle);
    EXPECT_GT(P->transform().position().x, x);
    EXPECT_EQ(P->抗性_生命值, 1);
    for (size_t i = 0; i < units.size(); ++i) EXPECT_TRUE(hits(units[i]).empty()) << cases[i].name;
    EXPECT_EQ(sounds("中"), 0);
}

TEST_F(Pea, ADestroyedOwnerEarnsNothingButTheHitStands) {
    Data_单位主属性* owner = stake(-5, 1, [](Data_单位主属性& r) { r.经验_经验获取 = 7; });
    Data_单位主属性* u = target(1);
    pea(0, 1, 1, [&](Data_子弹主属性& p) { p.判断_主人 = owner; });
    frames(1);
    scene.destroy(&owner->gameObject());
    ASSERT_TRUE(frameUntil([&] { return !hits(u).empty(); }, 60));
    EXPECT_FLOAT_EQ(u->抗性_生命值, 1000 - 20);
}

TEST_F(Pea, TheHitBoxStretchesBackOverEachStepAndIsMirroredForLeftwardFlight) {
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        Data_子弹主属性* P = pea(0, 1, direction);
        // The start runs its own step on the frame time, tested by no contact:
        // the first physics step's box reaches back to where the pea appeared.
        frames(2);
        engine::BoxVolume* b = box(P);
        EXPECT_NEAR(b->size.x - 0.2f, std::fabs(P->transform().position().x), 1e-4f);
        // Later boxes span one physics step of 0.02 s.
        frames(2);
        const float x = P->transform().position().x;
        EXPECT_FLOAT_EQ(P->碰撞_碰撞箱厚度, 0.2f);
        EXPECT_FLOAT_EQ(P->碰撞_碰撞箱上位置, x);
        const float d = b->size.x - 0.2f;
        EXPECT_NEAR(d, 12 * 0.02f, 1e-4f);
        EXPECT_FLOAT_EQ(b->offset.x, -d / 2);
        EXPECT_FLOAT_EQ(b->offset.y, 0.75f);
        // Behind the pea in the world: towards +x when it flies towards -x.
        EXPECT_NEAR(b->worldCenter().x, x - direction * d / 2, 1e-4f);
        scene.destroy(&P->gameObject());
        frames(1);
    }
}

TEST_F(Pea, AtGameSpeedZeroItStaysAndKeepsItsTemplateWidth) {
    manager->游戏属性_游戏速度 = 0;
    Data_子弹主属性* P = pea(0);
    frames(30);
    EXPECT_FLOAT_EQ(P->transform().position().x, 0);
    EXPECT_FLOAT_EQ(box(P)->size.x, 0.2f);
    EXPECT_FLOAT_EQ(box(P)->offset.x, 0);
}

TEST_F(Pea, DrawsAHundredStepsInFrontOfAUnitAtItsDepth) {
    Data_单位主属性* z = zombie(5, 2);
    Data_子弹主属性* P = pea(0, 2);
    frames(1);
    const int unitOrder = z->Data_Arm->gameObject().getComponent<engine::SortingGroup>()->sortingOrder;
    const int peaOrder = P->Data_Arm->gameObject().getComponent<engine::SortingGroup>()->sortingOrder;
    EXPECT_EQ(unitOrder, -100 * static_cast<int>(rowY(2)));
    EXPECT_EQ(peaOrder, unitOrder + 100);
    EXPECT_FLOAT_EQ(P->Data_Arm->transform().localPosition().y, 0.75f);
}

TEST_F(Pea, ItsHitBoxListsTheUnitsInsideWhateverTheirCamp) {
    Data_单位主属性* friendly = stake(1);  // camp 1 like the pea: passed, not hit
    Data_子弹主属性* P = pea(0);
    ASSERT_TRUE(frameUntil([&] { return !P->判断_当前目标集.empty(); }, 30));
    EXPECT_EQ(P->判断_当前目标集[0].get(), friendly);
    EXPECT_TRUE(frameUntil([&] { return P->判断_当前目标集.empty(); }, 30));
    EXPECT_EQ(P->抗性_生命值, 1);
}

}  // namespace
}  // namespace fight_test
