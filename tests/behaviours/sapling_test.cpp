// The sapling: its growth timer and two stages, the parts each stage shows,
// growths that hits do not interrupt but stuns do, and the chlorophyll it
// makes once fully grown.

#include "behaviours/plants/sapling.h"

#include "combat/output.h"
#include "fight_fixture.h"
#include "resources/chlorophyll_pickup.h"

using game::AI_树苗;
using game::Data_叶绿素;
using game::输出;

namespace fight_test {
namespace {

// Every sapling stands at x 0 in row 1. Record fields go in through the setup callback, while the
// behaviour's timers are set on the returned unit before the next frames() call.
class Sapling : public FightScene {
protected:
    Data_单位主属性* sapling(const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试树苗", 0, 1, setup); }
    static AI_树苗* ai(Data_单位主属性* r) { return behaviour<AI_树苗>(r); }
    std::vector<Data_叶绿素*> pickups() const { return live<Data_叶绿素>(); }
    // The attacker is null and the damage fixed at 10, so calls differ only in force, the value
    // that decides whether the sapling is knocked back.
    static void hit(Data_单位主属性* r, float force) { 输出::输出_伤害(&r->gameObject(), nullptr, 10, force, 0, 1, game::伤害_属性类型::物理, game::伤害_弹药类型::近战, 0.1f, 0); }
};

TEST_F(Sapling, GrowthTimerFollowsGameSpeedAndWateringAndNeverRunsBackwards) {
    struct Case {
        const char* name;
        float gameSpeed;
        float watering;
        float animationSpeed;
        float expected;  // growth timer after one second
    };
    const Case cases[] = {
        {"normal", 1, 0, 1, 1},
        {"paused", 0, 0, 1, 0},
        {"double game speed", 2, 0, 1, 2},
        {"watered", 1, 100, 1, 2},
        {"negative animation speed", 1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->游戏属性_游戏速度 = c.gameSpeed;
        Data_单位主属性* r = sapling([&](Data_单位主属性& d) {
            d.状态_初始化 = true;  // no planting animation
            d.状态_水壶 = c.watering;
            d.属性_全局动画 = c.animationSpeed;
        });
        // Filling the growth timer puts it back to 0. With the limit at 100 it cannot fill in the
        // measured second, where the highest expected value is 2.
        ai(r)->成长_间隔上限 = 100;
        // The same headroom means a skill timer that did run would show a value above 0 rather
        // than wrap round and pass.
        ai(r)->技能_间隔上限 = 100;
        frames(60);
        // The tolerance of 0.05 is three frames at normal speed, 3/60.
        EXPECT_NEAR(ai(r)->成长_间隔, c.expected, 0.05f);
        EXPECT_EQ(ai(r)->技能_间隔, 0) << "the skill timer waits for the last stage";
        scene.destroy(&r->gameObject());
        frames(1);
    }
}

TEST_F(Sapling, GrowsThroughBothStagesThenMakesChlorophyllWorth25AtAnySize) {
    // A skill timer already full makes nothing before the sapling is grown.
    Data_单位主属性* r = sapling([](Data_单位主属性& d) { d.属性_尺寸 = 1.5f; });
    ai(r)->技能_间隔 = 10;
    frames(1);
    // 状态_初始化 is left unset here, so the planting animation plays first.
    EXPECT_EQ(state(r), "redy");
    // A slot at -1 shows nothing; 0 is its first display.
    EXPECT_EQ(slot(r, "树枝2"), -1);
    ASSERT_TRUE(frameUntil([&] { return ai(r)->状态_成长阶段 == 1; }));
    EXPECT_EQ(sounds("长"), 1);
    // The second stage counts from 0 again instead of inheriting the first one's time.
    EXPECT_EQ(ai(r)->成长_间隔, 0);
    EXPECT_TRUE(pickups().empty());
    // The new parts are read one frame after the stage number changes.
    frames(1);
    EXPECT_EQ(slot(r, "树枝6"), 0);
    EXPECT_EQ(slot(r, "树冠"), -1);

    // A branch an animation hides is back the next frame.
    skeleton(r)->setSlotDisplay("树枝3", -1);
    frames(1);
    EXPECT_EQ(slot(r, "树枝3"), 0);

    ASSERT_TRUE(frameUntil([&] { return ai(r)->状态_成长阶段 == 2; }));
    EXPECT_TRUE(pickups().empty());
    frames(1);
    EXPECT_EQ(slot(r, "树冠"), 0);

    ASSERT_TRUE(frameUntil([&] { return !pickups().empty(); }));
    EXPECT_EQ(state(r), "spell");
    EXPECT_EQ(ai(r)->技能_间隔, 0);
    EXPECT_EQ(sounds("技"), 1);
    ASSERT_EQ(pickups().size(), 1u);
    Data_叶绿素* p = pickups()[0];
    EXPECT_EQ(p->属性_叶绿素值, 25);
    EXPECT_EQ(p->属性_叶绿素类型, game::类型_叶绿素类型::生产);
    EXPECT_FLOAT_EQ(p->位置_Y落点, r->transform().position().y);
    // The sideways speed varies between throws, so only its range can be checked.
    EXPECT_GE(p->速度_X速度, -3);
    EXPECT_LE(p->速度_X速度, 3);
    EXPECT_EQ(p->transform().localScale(), engine::Vec2(1.5f, 1.5f));
    ASSERT_TRUE(frameUntil([&] { return state(r) == "stand"; }));
}

TEST_F(Sapling, HitsNeverInterruptAGrowthButAStunDoesAndTheGrowthStartsAgain) {
    Data_单位主属性* r = sapling([](Data_单位主属性& d) { d.状态_初始化 = true; });
    ASSERT_TRUE(frameUntil([&] { return state(r) == "1cz"; }));
    // This force is 40 times the 25 that knocks the sapling into "bhit" at the end of this test,
    // so only the growth can be holding it.
    hit(r, 1000);
    EXPECT_EQ(state(r), "1cz");
    EXPECT_FLOAT_EQ(r->抗性_生命值, 190) << "the record still takes the hit";

    frames(10);
    EXPECT_EQ(slot(r, "树枝2"), 0) << "the growth shows its branches";
    r->状态_晕厥 = 0.5f;
    frames(1);
    EXPECT_EQ(state(r), "yj");
    frames(1);
    EXPECT_EQ(slot(r, "树枝2"), -1) << "a cut growth takes its branches back";
    EXPECT_EQ(ai(r)->状态_成长阶段, 0);
    // The stun lasts 0.5 s, or 30 frames, which leaves about half of the 60 allowed for the growth
    // to begin again.
    ASSERT_TRUE(frameUntil([&] { return state(r) == "1cz"; }, 60));
    ASSERT_TRUE(frameUntil([&] { return ai(r)->状态_成长阶段 == 1; }));

    // Outside a growth a strong hit knocks it back.
    frames(1);
    hit(r, 25);
    EXPECT_EQ(state(r), "bhit");
}

}  // namespace
}  // namespace fight_test
