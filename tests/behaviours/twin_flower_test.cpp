// The twin flower's second life: taken once, at 1 health, where the health is
// lowered (so nothing that frame sees it dead), with the right head hidden
// for good; and every new plant keeps the frame's rule that a dying unit
// does not flinch.

#include "behaviours/plants/twin_flower.h"

#include "behaviours/plants/nut_wall.h"
#include "behaviours/plants/sunflower.h"
#include "combat/output.h"
#include "fight_fixture.h"

using game::AI_双生花;

namespace fight_test {
namespace {

class TwinFlower : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        sandboxUi();
    }
    Data_单位主属性* flower(float health = 300) {
        return unit("测试双生花", 0, 1, [health](Data_单位主属性& r) { r.抗性_生命值 = health; });
    }
    static void strike(Data_单位主属性* target, float damage) {
        game::输出::输出_伤害(&target->gameObject(), nullptr, damage, 0, 0, 1, game::伤害_属性类型::物理, game::伤害_弹药类型::近战, 1, 0);
    }
};

TEST_F(TwinFlower, TheFirstDeathIsAtOnceASecondLifeAtOneHealth) {
    Data_单位主属性* f = flower(10);
    frames(1);
    auto* ai = behaviour<AI_双生花>(f);
    Data_单位主属性* biter = zombie(0.4f);
    frames(1);
    strike(f, 60);
    // Straight after the hit, before any frame step: alive, 1 health, the
    // surplus gone, one head counted; a biter's melee test still passes.
    EXPECT_EQ(f->抗性_生命值, 1);
    EXPECT_TRUE(ai->状态_复活);
    EXPECT_EQ(f->标签_计数, 1);
    EXPECT_EQ(f->抗性_生命值_上限, 300);
    EXPECT_TRUE(behaviour<game::行为框架>(biter)->判断_目标判断(*f));
    frames(1);
    EXPECT_NE(state(f), "death");
    // Healed above 1, the second life still ends at the next 0.
    game::输出::输出_治疗(&f->gameObject(), nullptr, 100);
    EXPECT_EQ(f->抗性_生命值, 101);
    strike(f, 500);
    EXPECT_EQ(f->抗性_生命值, 0);
    frames(1);
    EXPECT_EQ(state(f), "death");
}

TEST_F(TwinFlower, APoisonTickOrAnEditedHealthAlsoEndsTheFirstLifeOnly) {
    Data_单位主属性* poisoned = flower(5);
    Data_单位主属性* edited = flower();
    frames(1);
    game::输出::输出_状态(poisoned, "中毒_除草剂", 3);
    ASSERT_TRUE(frameUntil([&] { return behaviour<AI_双生花>(poisoned)->状态_复活; }, 90));
    EXPECT_EQ(poisoned->抗性_生命值, 1);
    edited->抗性_生命值 = 0;
    frames(1);
    EXPECT_TRUE(behaviour<AI_双生花>(edited)->状态_复活);
    EXPECT_EQ(edited->抗性_生命值, 1);
    ASSERT_TRUE(frameUntil([&] { return state(poisoned) == "death"; }, 90));
}

TEST_F(TwinFlower, AfterItsRevivalTheRightHeadStaysHiddenAndTheLeftEyesGrieve) {
    Data_单位主属性* f = flower();
    frames(1);
    EXPECT_EQ(slot(f, "右花头部"), 0);
    EXPECT_EQ(slot(f, "左花左眼"), 0);
    strike(f, 1000);
    // An animation key showing the head again is overwritten the next frame.
    skeleton(f)->setSlotDisplay("右花头部", 0);
    frames(1);
    ASSERT_EQ(state(f), "stand");
    for (const char* s : {"右花藤蔓", "右花头部", "右花花瓣1", "右花花瓣2", "右花左眼", "右花右眼"}) EXPECT_EQ(slot(f, s), -1) << s;
    EXPECT_EQ(slot(f, "左花左眼"), 3);
    EXPECT_EQ(slot(f, "左花右眼"), 3);
    // Out of "stand" the left eyes are the animation's.
    skeleton(f)->setSlotDisplay("左花左眼", 2);
    f->动画_当前动画 = "hit";
    frames(1);
    EXPECT_EQ(slot(f, "左花左眼"), 2);
}

TEST_F(TwinFlower, NoNewPlantFlinchesInItsDeath) {
    for (const char* kind : {"测试向日葵", "测试坚果墙", "测试双生花"}) {
        SCOPED_TRACE(kind);
        Data_单位主属性* p = unit(kind, 0, 0);
        frames(1);
        p->动画_当前动画 = "death";
        game::伤害参数 A;
        A.力度 = 1000;
        behaviour<game::行为框架>(p)->事件响应_伤害(A);
        EXPECT_EQ(state(p), "death");
        EXPECT_FALSE(p->动画_播放动画.empty());
        // Alive, the same blow knocks it down.
        p->动画_当前动画 = "stand";
        behaviour<game::行为框架>(p)->事件响应_伤害(A);
        EXPECT_EQ(state(p), "bhit");
        scene.destroy(&p->gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace fight_test
