// The potato mine: arming on game time, no trigger while buried, the
// proximity trigger, and the one blast with its wide ring.

#include "behaviours/plants/potato_mine.h"

#include "fight_fixture.h"
#include "presentation/effect_animation.h"

using game::AI_土豆地雷;
using game::伤害_弹药类型;

namespace fight_test {
namespace {

class PotatoMine : public FightScene {
protected:
    Data_单位主属性* mine(float x = 0, int row = 2, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试土豆地雷", x, row, setup); }
    // Already risen: its timer full and the emerged flag set before it starts.
    Data_单位主属性* armedMine(float x = 0, int row = 2) {
        Data_单位主属性* m = mine(x, row, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
        behaviour<AI_土豆地雷>(m)->状态_出土状态 = true;
        return m;
    }
    // A zombie-camp body that only takes hits, half-width 0.5.
    Data_单位主属性* body(float x, int row, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return probe(stake(x, row, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            r.判断_碰撞范围 = 0.5f;
            if (setup) setup(r);
        }));
    }
};

TEST_F(PotatoMine, ArmsOnGameTimeAndNotAtAll) {
    struct Case {
        float speed;
        int framesToRise;  // -1: never
    };
    for (const Case c : {Case{1, 60}, Case{2, 30}, Case{0, -1}}) {
        SCOPED_TRACE(c.speed);
        manager->游戏属性_游戏速度 = c.speed;
        Data_单位主属性* m = mine(0, 2, [](Data_单位主属性& r) { r.攻击_间隔上限 = 1; });
        int n = 0;
        const bool rose = frameUntil([&] { return ++n, state(m) == "ct"; }, 200);
        if (c.framesToRise < 0) {
            EXPECT_FALSE(rose);
            EXPECT_FLOAT_EQ(m->攻击_间隔, 0);
        } else {
            EXPECT_NEAR(n, c.framesToRise, 2);
            ASSERT_TRUE(frameUntil([&] { return state(m) == "stand"; }, 60));
            EXPECT_TRUE(behaviour<AI_土豆地雷>(m)->状态_出土状态);
        }
        scene.destroy(&m->gameObject());
        frames(1);
    }
}

TEST_F(PotatoMine, ABuriedMineIgnoresAnEnemyOnItUntilItHasRisen) {
    Data_单位主属性* m = mine();
    Data_单位主属性* z = body(0.2f, 2);
    frames(240);
    EXPECT_EQ(state(m), "stand_redy");
    EXPECT_TRUE(hits(z).empty());
    m->攻击_间隔 = m->攻击_间隔上限;
    const engine::ObjectRef alive(&m->gameObject());
    ASSERT_TRUE(frameUntil([&] { return !alive.get(); }, 120));
    EXPECT_EQ(hits(z).size(), 2u);
}

// The trigger measures the gap in the x-y plane, less the target's
// half-width (0.5 here), against half the mine's size; one unit of slack
// lets an enemy just behind it count.
TEST_F(PotatoMine, FiresOnlyWhenTheTargetsEdgeIsWithinHalfItsSize) {
    struct Case {
        float dx, dy;
        const char* state;
    };
    const Case cases[] = {
        {0.9f, 0, "attack"},
        {1.1f, 0, "stand_attack"},
        {-0.9f, 0, "attack"},
        {-1.2f, 0, "stand"},  // more than one unit behind: no target
        {0.6f, 0.9f, "stand_attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Data_单位主属性* m = armedMine();
        Data_单位主属性* z = body(c.dx, 2);
        z->transform().setPosition(z->transform().position() + engine::Vec2{0, c.dy});
        frames(10);
        EXPECT_EQ(state(m), c.state);
        scene.destroy(&m->gameObject());
        scene.destroy(&z->gameObject());
        frames(1);
    }
}

// Eaten while still buried: the full blast all the same. Limits: 1.5 × size
// in its row, 2 × size in the wide ring over its row and both neighbours.
TEST_F(PotatoMine, OneBlastHitsItsRowAndStunsTheNeighbours) {
    Data_单位主属性* m = mine(0, 2);
    Data_单位主属性* edge = body(2.0f, 2);        // edge 1.5
    Data_单位主属性* neighbour = body(-2.5f, 3);  // edge 2, wide ring only
    Data_单位主属性* below = body(2.5f, 1);       // edge 2
    Data_单位主属性* beyond = body(2.6f, 1);      // edge 2.1
    Data_单位主属性* far = body(0, 4);            // two rows away
    Data_单位主属性* meleeProof = body(0.5f, 2, [](Data_单位主属性& r) { r.无法检测_近战 = true; });
    Data_单位主属性* corpse = body(0.5f, 2, [](Data_单位主属性& r) { r.抗性_生命值_尸体 = 1500; });
    Data_单位主属性* friendly = probe(stake(0.5f, 2));
    manager->单位集_添加(2, edge);  // left the row and came back: listed twice
    m->抗性_生命值 = 0;
    frames(1);
    EXPECT_TRUE(live<AI_土豆地雷>().empty());
    for (Data_单位主属性* u : {edge, corpse}) {
        ASSERT_EQ(hits(u).size(), 2u);
        EXPECT_FLOAT_EQ(hits(u)[0].伤害值, 100);
        EXPECT_FLOAT_EQ(hits(u)[0].破甲比例, 0.5f);
        EXPECT_FLOAT_EQ(hits(u)[0].防具穿透, 0.4f);
        EXPECT_EQ(hits(u)[0].伤害类型_弹药类型, 伤害_弹药类型::爆炸);
        EXPECT_FLOAT_EQ(hits(u)[1].伤害值, 15);
    }
    for (Data_单位主属性* u : {neighbour, below}) {
        ASSERT_EQ(hits(u).size(), 1u);
        EXPECT_FLOAT_EQ(hits(u)[0].伤害值, 15);
        EXPECT_FLOAT_EQ(hits(u)[0].破甲比例, 0);
        EXPECT_FLOAT_EQ(hits(u)[0].防具穿透, 0);
        EXPECT_GE(hits(u)[0].力度, 5);
        EXPECT_LE(hits(u)[0].力度, 30);
    }
    for (Data_单位主属性* u : {edge, neighbour, below, corpse}) EXPECT_NEAR(u->状态_晕厥, 4, 0.05f);
    for (Data_单位主属性* u : {beyond, far, meleeProof, friendly}) {
        EXPECT_TRUE(hits(u).empty());
        EXPECT_FLOAT_EQ(u->状态_晕厥, 0);
    }
    EXPECT_EQ(sounds("射"), 1);
    EXPECT_EQ(live<game::Data_效果动画主属性>().size(), 1u);
}

TEST_F(PotatoMine, ExplodesOnceFromEitherCauseAndARowlessMineHitsNothing) {
    Data_单位主属性* m = mine(0, 2);
    Data_单位主属性* z = body(0.5f, 2);
    frames(1);
    auto* ai = behaviour<AI_土豆地雷>(m);
    m->抗性_生命值 = 0;
    ai->响应_事件响应("frameEvent", "ATTACK");
    ai->爆炸();
    frames(1);
    EXPECT_EQ(hits(z).size(), 2u);
    EXPECT_EQ(sounds("射"), 1);

    // Row 0 is no row: its neighbour would be row 1.
    Data_单位主属性* rowless = mine(0, 0);
    Data_单位主属性* inRow1 = body(0, 1);
    rowless->抗性_生命值 = 0;
    frames(1);
    EXPECT_TRUE(live<AI_土豆地雷>().empty());
    EXPECT_TRUE(hits(inRow1).empty());
}

}  // namespace
}  // namespace fight_test
