// The boxing cabbage: punches on either side and the turn, the near push,
// the uppercut that finishes a corpse (once, and safely when the punch has
// already removed the target), and the crowd level.

#include "behaviours/plants/boxing_cabbage.h"

#include <cmath>

#include "fight_fixture.h"

using game::AI_拳击白菜;
using game::伤害参数;

namespace fight_test {
namespace {

// Destroys its own object when hit, as a handler that ends a unit would.
class 受击即毁 : public engine::Component {
    ENGINE_COMPONENT(受击即毁, engine::Component)
public:
    static void describe(engine::ClassBuilder<受击即毁>& c) { c.method("事件响应_伤害", &受击即毁::事件响应_伤害); }
    void 事件响应_伤害(const 伤害参数&) { scene().destroy(&gameObject()); }
};

// punch() raises the attack event without waiting for the animation, so a test lets a frame pass
// first for the cabbage to find its target. The probe's list grows with each hit, so keep no
// reference into it across another punch.
class BoxingCabbage : public FightScene {
protected:
    Data_单位主属性* cabbage(const std::function<void(Data_单位主属性&)>& setup = {}) {
        return unit("测试拳击白菜", 0, 1, [&](Data_单位主属性& r) {
            r.状态_初始化 = true;  // no planting animation
            if (setup) setup(r);
        });
    }
    // An enemy stake that records the hits it takes.
    Data_单位主属性* enemy(float x, const std::function<void(Data_单位主属性&)>& setup = {}) {
        Data_单位主属性* r = stake(x, 1, [&](Data_单位主属性& d) {
            d.判断_阵营 = 2;
            if (setup) setup(d);
        });
        r->gameObject().addComponent<伤害探针>();
        return r;
    }
    static std::vector<伤害参数>& hits(Data_单位主属性* r) { return r->gameObject().getComponent<伤害探针>()->收到; }
    static void punch(Data_单位主属性* c) { behaviour<game::行为框架>(c)->响应_事件响应("frameEvent", "ATTACK"); }
};

TEST_F(BoxingCabbage, PunchesEitherSideTurningForThePunchWithTheNearPushTripled) {
    struct Case {
        float x;
        float pushPerForce;  // knockback / force: k × 4 / 20
    };
    // The factor k is 3 close by and 1 at 2.5, so the ratios are 12 / 20 = 0.6 and 4 / 20 = 0.2.
    // Dividing by the force cancels the factor of 0.75 to 1.25 that both share.
    const Case cases[] = {{-1, 3 * 4 / 20.0f}, {1, 3 * 4 / 20.0f}, {2.5f, 4 / 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Data_单位主属性* b = cabbage([](Data_单位主属性& r) { r.攻击_范围 = 3; });
        Data_单位主属性* e = enemy(c.x);
        // Sounds add up over the whole test, so each turn counts from here.
        const int punchesHeard = sounds("拳");
        ASSERT_TRUE(frameUntil([&] { return state(b) == "attack"; }, 120));
        EXPECT_EQ(b->transform().localScale().x, c.x < 0 ? -1 : 1) << "turned towards the enemy";
        frames(1);
        EXPECT_EQ(b->transform().localScale().x, c.x < 0 ? -1 : 1) << "and it stays turned while punching";
        ASSERT_TRUE(frameUntil([&] { return !hits(e).empty(); }, 60));
        const 伤害参数& h = hits(e)[0];
        EXPECT_FLOAT_EQ(h.伤害值, 30);
        EXPECT_GE(h.力度, 0.75f * 20);
        EXPECT_LE(h.力度, 1.25f * 20);
        EXPECT_NEAR(h.击退 / h.力度, c.pushPerForce, 1e-4f);
        EXPECT_EQ(h.方向, 1) << "the push keeps the forward direction";
        EXPECT_EQ(sounds("拳") - punchesHeard, 1);
        ASSERT_TRUE(frameUntil([&] { return state(b) == "stand"; }, 60));
        frames(1);
        EXPECT_EQ(b->transform().localScale().x, 1) << "turned back once the punch is over";
        scene.destroy(&b->gameObject());
        scene.destroy(&e->gameObject());
        frames(1);
    }
}

TEST_F(BoxingCabbage, APunchThatLeavesACorpseIsFollowedByOneUppercut) {
    Data_单位主属性* b = cabbage();
    // The punch takes 30 from 90 and leaves 60: below the corpse health of 70 but above 0, which
    // is what calls for the uppercut.
    Data_单位主属性* e = enemy(1, [](Data_单位主属性& d) {
        d.抗性_生命值_尸体 = 70;
        d.抗性_生命值 = 90;
        d.抗性_击退 = 7;
    });
    frames(1);
    ASSERT_EQ(b->判断_当前目标.get(), e);
    punch(b);
    // The punch and the uppercut both arrive within the one event, in that order.
    ASSERT_EQ(hits(e).size(), 2u);
    const 伤害参数& up = hits(e)[1];
    EXPECT_EQ(up.伤害值, 0);
    EXPECT_FLOAT_EQ(up.击退, 70) << "ten times the target's own resistance";
    EXPECT_FLOAT_EQ(up.力度, hits(e)[0].力度);
    // The uppercut's hit carries no damage, so the corpse's health is brought to 0 apart from it.
    EXPECT_EQ(e->抗性_生命值, 0);
    EXPECT_EQ(state(b), "spell");
    EXPECT_EQ(sounds("勾"), 1);
    // The uppercut's sound replaces the punch's.
    EXPECT_EQ(sounds("拳"), 0);

    // A corpse is no target: the next punch strikes nothing.
    punch(b);
    EXPECT_EQ(hits(e).size(), 2u);
    EXPECT_EQ(sounds("勾"), 1);
}

TEST_F(BoxingCabbage, ATargetThePunchRemovesGetsNoUppercut) {
    Data_单位主属性* b = cabbage();
    Data_单位主属性* e = enemy(1, [](Data_单位主属性& d) {
        d.抗性_生命值_尸体 = 70;
        d.抗性_生命值 = 90;
    });
    // The numbers would leave a corpse, 90 - 30 = 60 under 70, so the uppercut is left out solely
    // because the unit goes away during the hit. The behaviour has to look at its target again
    // after striking.
    e->gameObject().addComponent<受击即毁>();
    frames(1);
    punch(b);
    EXPECT_NE(state(b), "spell");
    EXPECT_EQ(sounds("拳"), 1);
    EXPECT_EQ(sounds("勾"), 0);
}

TEST_F(BoxingCabbage, CrowdLevelCountsEachEnemyInReachOnce) {
    struct Case {
        const char* name;
        int enemies;
        int listedTwice;
        float level;
    };
    // The level is the number of enemies less one, held between 0 and 5: three give 2, and ten
    // would give 9 but stop at 5.
    const Case cases[] = {
        {"nobody", 0, 0, 0},
        {"one", 1, 0, 0},
        {"three", 3, 0, 2},
        {"three, one listed twice", 3, 1, 2},
        {"ten: capped", 10, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* b = cabbage();
        std::vector<Data_单位主属性*> crowd;
        // Alternates sides, so enemies behind the cabbage count as well.
        for (int i = 0; i < c.enemies; ++i) crowd.push_back(enemy(i % 2 ? 0.5f : -0.5f));
        for (int i = 0; i < c.listedTwice; ++i) manager->单位集_添加(1, crowd[static_cast<size_t>(i)]);
        frames(1);
        behaviour<AI_拳击白菜>(b)->更新_目标集判断();
        EXPECT_EQ(b->状态_Buff_拳击白菜, c.level);
        for (Data_单位主属性* e : crowd) scene.destroy(&e->gameObject());
        scene.destroy(&b->gameObject());
        frames(1);
    }
}

TEST_F(BoxingCabbage, CorpsesCountInTheCrowdUntilZeroAndRowZeroKeepsTheLevel) {
    Data_单位主属性* b = cabbage();
    // Health 400 under a corpse health of 500 makes it a corpse that still has health; with the
    // two others that is three in the crowd, level 2. At 0 it drops out and two are left, level 1.
    Data_单位主属性* corpse = enemy(0.5f, [](Data_单位主属性& d) {
        d.抗性_生命值_尸体 = 500;
        d.抗性_生命值 = 400;
    });
    Data_单位主属性* other = enemy(-0.5f);
    enemy(0.8f);
    frames(1);
    auto* ai = behaviour<AI_拳击白菜>(b);
    ai->更新_目标集判断();
    EXPECT_EQ(b->状态_Buff_拳击白菜, 2);
    EXPECT_NE(b->判断_当前目标.get(), corpse) << "a corpse is no target";
    corpse->抗性_生命值 = 0;
    ai->更新_目标集判断();
    EXPECT_EQ(b->状态_Buff_拳击白菜, 1);

    // With one enemy left a fresh count would give 0. Row 0 makes the scan leave the old level of
    // 1 in place.
    b->判断_行 = 0;
    scene.destroy(&other->gameObject());
    frames(1);
    ai->更新_目标集判断();
    EXPECT_EQ(b->状态_Buff_拳击白菜, 1);
}

}  // namespace
}  // namespace fight_test
