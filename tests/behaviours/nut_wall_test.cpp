// The nut wall: its wear stage by health band (0.66 and 0.33 exactly), the
// body display changing with the stage either way, and the mouth standing
// and stunned.

#include "behaviours/plants/nut_wall.h"

#include "combat/output.h"
#include "fight_fixture.h"

using game::AI_坚果墙;

namespace fight_test {
namespace {

class NutWall : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        sandboxUi();
    }
    Data_单位主属性* wall(float health = 1000) {
        return unit("测试坚果墙", 0, 0, [health](Data_单位主属性& r) { r.抗性_生命值 = health; });
    }
};

TEST_F(NutWall, TheWearStageFollowsTheHealthBandFromTheFirstFrame) {
    struct Case {
        float health;  // of 1000
        int stage;
    };
    // 0.66 × 1000 is 660 in float; the bands are as written, not thirds.
    const Case cases[] = {{1000, 1}, {661, 1}, {660, 2}, {500, 2}, {331, 2}, {330, 3}, {10, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Data_单位主属性* w = wall(c.health);  // placed already worn, as in the sandbox
        EXPECT_EQ(w->抗性_生命值_状态, 0);
        frames(1);
        EXPECT_EQ(w->抗性_生命值_状态, c.stage);
        EXPECT_EQ(slot(w, "身体"), c.stage - 1);
        scene.destroy(&w->gameObject());
        frames(1);
    }
    // Two thirds of 999 is 666, above 0.66 × 999 (659.34): stage 1, not 2.
    EXPECT_EQ(AI_坚果墙::判断_生命值状态(660, 999), 1);
    EXPECT_EQ(AI_坚果墙::判断_生命值状态(330, 999), 2);
}

TEST_F(NutWall, BitesWearItDownAndHealingMendsItStraightBack) {
    Data_单位主属性* w = wall();
    frames(1);
    std::vector<int> stages;
    for (float h : {900.0f, 600.0f, 200.0f, 1000.0f}) {
        w->抗性_生命值 = h;
        frames(1);
        stages.push_back(w->抗性_生命值_状态);
        EXPECT_EQ(slot(w, "身体"), w->抗性_生命值_状态 - 1) << h;
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 1}));
    // The body is written on a change only: an animation's key holds until then.
    skeleton(w)->setSlotDisplay("身体", 2);
    frames(1);
    EXPECT_EQ(slot(w, "身体"), 2);
}

TEST_F(NutWall, TheMouthGrimacesWhenWornAndReelsWhenStunned) {
    Data_单位主属性* w = wall(200);
    frames(1);
    ASSERT_EQ(state(w), "stand");
    EXPECT_EQ(slot(w, "嘴"), 2);
    game::输出::输出_状态(w, "晕厥", 0.5f);
    frames(1);
    EXPECT_EQ(state(w), "yj");
    frames(1);  // the mouth is judged before the state, so a frame later
    EXPECT_EQ(slot(w, "嘴"), 1);
    // Back on its feet, the mouth is the stage's again; a mended wall's is calm.
    ASSERT_TRUE(frameUntil([&] { return state(w) == "stand"; }, 60));
    frames(1);
    EXPECT_EQ(slot(w, "嘴"), 2);
    w->抗性_生命值 = 1000;
    frames(1);
    EXPECT_EQ(slot(w, "嘴"), 0);
    // In a flinch the mouth is the animation's.
    w->抗性_生命值 = 200;
    skeleton(w)->setSlotDisplay("嘴", 1);
    w->动画_当前动画 = "hit";
    frames(1);
    EXPECT_EQ(slot(w, "嘴"), 1);
}

TEST_F(NutWall, ItDiesAtZeroAndIsGoneAtTheDeathEvent) {
    Data_单位主属性* w = wall();
    frames(1);
    game::输出::输出_伤害(&w->gameObject(), nullptr, 5000, 0, 0, 1, game::伤害_属性类型::物理, game::伤害_弹药类型::近战, 1, 0);
    frames(1);
    EXPECT_EQ(state(w), "death");
    const engine::Ref<Data_单位主属性> ref(w);
    ASSERT_TRUE(frameUntil([&] { return !ref.get(); }, 120));
}

}  // namespace
}  // namespace fight_test
