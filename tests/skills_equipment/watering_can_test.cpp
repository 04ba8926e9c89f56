// The watering can and its effect: whom it waters, the status and its one
// follower, what the follower shows, and a paused battle.

#include "skills_equipment/watering_can.h"

#include "skill_fixture.h"
#include "skills_equipment/watering_can_effect.h"

using game::Buff_水壶效果;
using game::Data_技能主属性;

namespace fight_test {
namespace {

class WateringCan : public SkillScene {
protected:
    Data_技能主属性* can(float x = 0, int row = 1, const std::function<void(Data_技能主属性&)>& setup = {}) { return skill("测试水壶", x, row, setup); }
    std::vector<Buff_水壶效果*> followers() const { return live<Buff_水壶效果>(); }
};

// Follows one watering from start to end: sound, status, healing, the follower moving with the
// plant, and its removal.
TEST_F(WateringCan, WatersADamagedPlantWhichHealsWithOneFollowerThatLeavesWithTheStatus) {
    // Starting at 500 leaves room for the healing to show before the health limit is reached.
    Data_单位主属性* p = plant(0.5f, 1, [](Data_单位主属性& r) { r.抗性_生命值 = 500; });
    Data_技能主属性* c = can();
    // The count is taken first so that the check sees just the sound made by this can.
    const int before = sounds("射");
    ASSERT_TRUE(untilGone(c));
    EXPECT_EQ(sounds("射") - before, 1);  // at "SOUND"
    EXPECT_GT(p->状态_水壶, 29.0f);
    EXPECT_FLOAT_EQ(p->状态_成长速度, 2);
    ASSERT_EQ(followers().size(), 1u);
    EXPECT_EQ(followers()[0]->Data_主属性.get(), p);

    const float health = p->抗性_生命值;
    frames(120);
    // 30 health in 120 frames, or two seconds, is 15 a second; the tolerance allows for a few
    // frames more or less.
    EXPECT_NEAR(p->抗性_生命值 - health, 30, 1.5f);
    p->transform().setPosition({2, rowY(1)});
    frames(1);
    EXPECT_EQ(followers()[0]->transform().position(), p->transform().position());

    // Shorter than one frame of 1/60 s, so the status runs out in the next frame and the follower
    // has to go within three.
    p->状态_水壶 = 0.01f;
    frames(3);
    EXPECT_TRUE(followers().empty());
}

// The plant is undamaged here, so being hurt is not a condition for being watered.
TEST_F(WateringCan, RewateringRenewsTheStatusAndKeepsTheOneFollowerEvenAtTheTimersEnd) {
    Data_单位主属性* p = plant(0.5f);
    ASSERT_TRUE(untilGone(can()));
    ASSERT_EQ(followers().size(), 1u);
    // The status has run out this very frame, the follower not yet seen it.
    p->状态_水壶 = 0;
    Data_技能主属性* again = can();
    ASSERT_TRUE(untilGone(again));
    EXPECT_GT(p->状态_水壶, 29.0f);
    EXPECT_EQ(followers().size(), 1u);
    // Counting again a few frames later catches a follower that is removed late or a second one
    // that appears late.
    frames(5);
    EXPECT_EQ(followers().size(), 1u);
}

// Reach goes to the edge of the body, so a centre at 2.25 is still within 2 and one at 2.4 is not.
// Rejected cases other than the distance one stand at 0.2, well within reach.
TEST_F(WateringCan, WatersOnlyALivingVisibleGroundPlantOfItsOwnCampWithinReach) {
    const struct {
        const char* what;
        float x;
        std::function<void(Data_单位主属性&)> setup;
        bool watered;
    } cases[] = {
        {"own ground plant", 1, {}, true},
        {"edge distance just under 2", 2.25f, {}, true},
        {"edge distance above 2", 2.4f, {}, false},
        {"the other camp", 0.2f, [](Data_单位主属性& r) { r.判断_阵营 = 2; }, false},
        {"not a ground plant", 0.2f, [](Data_单位主属性& r) { r.种植_地面 = false; }, false},
        {"dead", 0.2f, [](Data_单位主属性& r) { r.抗性_生命值 = 0; }, false},
        {"undetectable by melee", 0.2f, [](Data_单位主属性& r) { r.无法检测_近战 = true; }, false},
        {"invisible", 0.2f, [](Data_单位主属性& r) { r.无法检测_隐形 = true; }, false},
    };
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts on row 2 and wraps after row 6, so rows are used twice and each plant must be
        // destroyed before its row comes round again.
        const int r = row++ % 6 + 1;
        Data_单位主属性* p = plant(c.x, r, c.setup);
        frames(1);
        p->状态_水壶 = 0;  // a dead unit's record keeps its timer as it is
        ASSERT_TRUE(untilGone(can(0, r)));
        EXPECT_EQ(p->状态_水壶 > 0, c.watered);
        scene.destroy(&p->gameObject());
        frames(2);
    }
}

// The zombie is nearest and entered first but does not qualify. The two plants are equally far
// away on opposite sides, so order of entry decides between them.
TEST_F(WateringCan, TheFirstPassingUnitInOrderOfEntryIsWateredAndNoneFromAnEarlierScan) {
    Data_单位主属性* zombie = this->zombie(0.2f);
    Data_单位主属性* first = plant(1);
    Data_单位主属性* second = plant(-1);
    Data_技能主属性* c = can();
    ASSERT_TRUE(untilGone(c));
    EXPECT_GT(first->状态_水壶, 0);
    EXPECT_EQ(second->状态_水壶, 0);
    EXPECT_EQ(zombie->状态_水壶, 0);

    // A second "ATTACK" of the same can with nobody in reach waters nobody.
    Data_技能主属性* c2 = can();
    frames(3);
    auto* ai = c2->gameObject().getComponent<game::AI_水壶>();
    ai->响应_事件响应("frameEvent", "ATTACK");
    EXPECT_EQ(ai->判断_当前目标.get(), first);
    // Both timers are cleared so that any watering by the second event would show.
    first->状态_水壶 = second->状态_水壶 = 0;
    first->transform().setPosition({5, rowY(1)});
    second->transform().setPosition({-5, rowY(1)});
    ai->响应_事件响应("frameEvent", "ATTACK");
    EXPECT_EQ(first->状态_水壶, 0);
    // The target from the first event must be dropped by the new scan; otherwise the plant would
    // be watered from a distance of 5.
    EXPECT_EQ(ai->判断_当前目标.get(), nullptr);
}

// The setting hides the follower's first child and leaves the follower itself alive, so switching
// it back on shows the effect again without another watering.
TEST_F(WateringCan, HiddenEffectsStillWaterAndACampTwoCanSitsOnTheLayerOfItsOwnCamp) {
    settings.setInt("设置_显示效果", 0);
    Data_单位主属性* p = plant(0.5f);
    Data_技能主属性* c = can();
    frames(1);
    EXPECT_EQ(c->gameObject().layer(), 17);
    ASSERT_TRUE(untilGone(c));
    EXPECT_GT(p->状态_水壶, 0);
    ASSERT_EQ(followers().size(), 1u);
    frames(1);
    EXPECT_FALSE(followers()[0]->transform().children()[0]->gameObject().activeSelf());
    settings.setInt("设置_显示效果", 1);
    frames(1);
    EXPECT_TRUE(followers()[0]->transform().children()[0]->gameObject().activeSelf());

    Data_技能主属性* enemyCan = can(0, 2, [](Data_技能主属性& r) { r.判断_阵营 = 2; });
    frames(1);
    EXPECT_EQ(enemyCan->gameObject().layer(), 18);
}

TEST_F(WateringCan, AtGameSpeedZeroTheCanStandsStillAndWatersNothing) {
    Data_单位主属性* p = plant(0.5f);
    manager->游戏属性_游戏速度 = 0;
    // Held by reference, so a can that disappeared during the pause would fail the next assertion
    // instead of being read after its end.
    const engine::Ref<Data_技能主属性> c(can());
    frames(300);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Data_Arm->timeScale, 0);
    EXPECT_EQ(p->状态_水壶, 0);
    manager->游戏属性_游戏速度 = 2;
    // 31 frames are about 0.52 s of real time and 1.03 s at double speed, just past the one second
    // the attack takes.
    frames(31);  // twice as fast: the one second of "attack" in half a second
    EXPECT_GT(p->状态_水壶, 0);
}

}  // namespace
}  // namespace fight_test
