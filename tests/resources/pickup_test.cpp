/*
 * Drives sun and chlorophyll pickups frame by frame and checks their whole life: thrown or
 * falling, resting, collected, flying off and destroyed. A pickup is collected by the pointer, by
 * a direct 事件_拾取 call or, for the 生产 type, by its own landing; the purse is credited at that
 * moment, not on arrival. Expected heights, times and ratios are worked out from the motion
 * formulas, so a change to gravity, drag or flight speed has to be matched here.
 */
#include <cmath>

#include "pickup_fixture.h"

namespace resources_test {
namespace {

using game::类型_叶绿素类型;
using game::类型_阳光类型;

// The expected values below take this as the time one frame() advances.
constexpr float kFrame = 1.0f / 60;

// A sun thrown up by a producer standing at y = 0.
class ProducedSun : public PickupScene {
protected:
    // The start is 0.8 above the landing height of 0, and both speeds are set before the first
    // frame, so throws differ only in their drift.
    Data_阳光* thrown(float xSpeed) {
        Data_阳光* s = sun({0, 0.8f}, 类型_阳光类型::生产, 0);
        s->速度_Y速度 = 6;
        s->速度_X速度 = xSpeed;
        return s;
    }
};

TEST_F(ProducedSun, DriftOfThreeStopsAfterThreeQuartersOfASecondAndNoDriftStaysPut) {
    Data_阳光* drifting = thrown(3);
    Data_阳光* straight = thrown(0);
    // Drag takes 4 units/s off the drift each second, so 3 runs out at 0.75 s: 44 frames are 0.733
    // s, 46 are 0.767 s.
    steps(44);
    EXPECT_GT(drifting->速度_X速度, 0);
    steps(2);  // 0.75 s, give or take the rounding of the last step
    EXPECT_EQ(drifting->速度_X速度, 0);
    const float stoppedAt = drifting->transform().position().x;
    EXPECT_NEAR(stoppedAt, 3 * 0.75f / 2, 0.05f);  // the area under the drag's ramp
    // 51 frames in all are 0.85 s, still before the landing at about 1.12 s, so no flight to the
    // counter can move x yet.
    steps(5);
    EXPECT_EQ(drifting->transform().position().x, stoppedAt);
    EXPECT_EQ(straight->transform().position().x, 0);
}

TEST_F(ProducedSun, ComesBackDownToItsProducerAndCollectsItselfWithoutInput) {
    Data_阳光* s = thrown(0);
    float highest = 0;
    int frames = 0;
    // Landing changes the type and ends the loop; the cap of 600 frames, ten seconds, turns a sun
    // that never lands into a failure instead of a hang.
    while (s->属性_阳光类型 == 类型_阳光类型::生产 && frames < 600) {
        frame();
        ++frames;
        highest = std::max(highest, s->transform().position().y);
    }
    EXPECT_NEAR(highest, 0.8f + 6 * 6 / 24.0f, 0.1f);  // v² / 2g above its start
    // Rising takes 6 / 12 = 0.5 s and falling from the peak of 2.3 about 0.62 s, together some 67
    // frames.
    EXPECT_NEAR(frames * kFrame, 0.5f + std::sqrt(2 * 2.3f / 12), 0.05f);
    EXPECT_EQ(ui->属性_阳光, 25);
    EXPECT_EQ(sounds(), 1);
    EXPECT_FALSE(s->gameObject().getComponent<engine::BoxVolume>()->enabled());
    EXPECT_EQ(s->transform().position().y, 0);  // placed on its landing height first
}

TEST_F(PickupScene, AFallenSunRestsOnItsLandingHeightForEverUntilThePointerComes) {
    Data_阳光* s = sun({2, 11}, 类型_阳光类型::天降, -2);
    s->速度_Y速度 = -1.5f;
    frame();
    // A 天降 sun falls at constant speed, without gravity: one frame takes 0.025 off its height.
    EXPECT_NEAR(s->transform().position().y, 11 - 1.5f * kFrame, 1e-4f);
    for (int i = 0; i < 6000; ++i) scene.step(0.1f);  // ten minutes
    // Exact equality holds only if the landing height is assigned; summed steps of 0.15 would
    // overshoot or drift.
    EXPECT_EQ(s->transform().position(), engine::Vec2(2, -2));
    EXPECT_EQ(s->属性_阳光类型, 类型_阳光类型::天降);
    EXPECT_FALSE(s->gameObject().destroyed());
    EXPECT_EQ(ui->属性_阳光, 0);
    frame({move({2, -2})});
    EXPECT_EQ(ui->属性_阳光, 25);
}

TEST_F(PickupScene, ThePointerCollectsAFallingSunInTheFrameItTouchesItAndItFliesToTheCounter) {
    Data_阳光* s = sun({2, 3}, 类型_阳光类型::天降, -2);
    s->速度_Y速度 = -1.5f;
    frame({move({2, 2.98f})});
    EXPECT_EQ(ui->属性_阳光, 25);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(s->属性_阳光类型, 类型_阳光类型::收集);
    // Each frame closes 4 × dt of the remaining way, so the gap shrinks by a
    // constant ratio until it is under one unit.
    engine::ObjectRef ref(&s->gameObject());
    // The reference turns false once the object is destroyed, so the loop below can watch for the
    // end without touching the sun.
    const float gap0 = engine::distance(s->transform().position(), sunCounter());
    frame();
    const float gap1 = engine::distance(s->transform().position(), sunCounter());
    EXPECT_NEAR(gap1 / gap0, 1 - 4 * kFrame, 1e-3f);
    int frames = 1;
    while (ref && frames < 300) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(ref);
    // Solves gap0 × (14/15)^n = 1 for n: a gap of 10 would take 33.4, so 34 frames. The count
    // starts at 1 for the frame already spent on gap1.
    EXPECT_NEAR(frames, std::ceil(std::log(1 / gap0) / std::log(1 - 4 * kFrame)), 1);
    EXPECT_EQ(ui->属性_阳光, 25);
}

TEST_F(PickupScene, TwoPickUpsInOneFrameAddTheValueOnce) {
    // Two of its volumes under the pointer.
    Data_阳光* s = sun({2, 0}, 类型_阳光类型::天降, -2);
    {
        engine::Scene::ConstructionScope scope(scene);
        scene.createObject("大光圈", &s->transform())->addComponent<engine::BoxVolume>()->size = {1.4f, 1.4f};
    }
    frame({move({2, 0})});
    EXPECT_EQ(ui->属性_阳光, 25);
    EXPECT_EQ(sounds(), 1);
    // Landing and the pointer in one frame: the pointer routing runs first
    // here, then the landing finds it already collected.
    Data_阳光* p = sun({-3, 0.02f}, 类型_阳光类型::生产, 0);
    // One frame drops it 0.05 from a height of 0.02, so it is sure to reach its landing height in
    // the frame the pointer touches it.
    p->速度_Y速度 = -3;
    frame({move({-3, 0})});
    EXPECT_EQ(ui->属性_阳光, 50);
    p->事件_拾取();
    EXPECT_EQ(ui->属性_阳光, 50);
    EXPECT_EQ(sounds(), 2);
}

TEST_F(PickupScene, WithoutACounterACollectedPickupVanishesAtOnceKeepingItsValue) {
    ui->UI_阳光显示 = nullptr;
    Data_阳光* s = sun({2, 0}, 类型_阳光类型::天降, -2);
    engine::ObjectRef ref(&s->gameObject());
    s->事件_拾取();
    frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ui->属性_阳光, 25);
}

TEST_F(PickupScene, GameSpeedZeroFreezesFallsAndGlowsAndChlorophyllFlightsButNotSunFlights) {
    Data_阳光* falling = sun({0, 4}, 类型_阳光类型::天降, -2);
    falling->速度_Y速度 = -1.5f;
    // Held before the second sun is made, because that one is destroyed during the pause while
    // this glow is still read afterwards.
    engine::SpriteRenderer* sunGlow = glow;
    Data_阳光* flyingSun = sun({5, 0}, 类型_阳光类型::天降, -2);
    Data_叶绿素* flyingLeaf = chlorophyll({5, -1}, 类型_叶绿素类型::天降, -2);
    flyingSun->事件_拾取();
    flyingLeaf->事件_拾取();
    EXPECT_EQ(ui->属性_阳光, 25);
    EXPECT_EQ(ui->属性_叶绿素, 25);
    // Set after both pickups, so the pause meets flights already begun.
    game->游戏属性_游戏速度 = 0;
    engine::ObjectRef sunRef(&flyingSun->gameObject());
    steps(120);
    EXPECT_EQ(falling->transform().position(), engine::Vec2(0, 4));
    EXPECT_EQ(sunGlow->transform().localRotation(), 0);
    EXPECT_FALSE(sunRef);  // arrived while paused
    EXPECT_EQ(flyingLeaf->transform().position(), engine::Vec2(5, -1));
    game->游戏属性_游戏速度 = 1;
    frame();
    EXPECT_NE(flyingLeaf->transform().position(), engine::Vec2(5, -1));
    // The glow turns 60 a second at speed 1, so a single resumed frame gives 1; anything more
    // would mean it had turned during the pause.
    EXPECT_NEAR(sunGlow->transform().localRotation(), 60 * kFrame, 1e-4f);
}

// The flight factor per frame: sun 4·dt whatever the speed, chlorophyll 4·dt·speed.
TEST_F(PickupScene, FlightFactorsFollowTheGameSpeedForChlorophyllOnly) {
    struct Case {
        float speed;
        float sunRatio, leafRatio;  // remaining gap after one frame
    };
    // With 4 × dt = 1/15, the chlorophyll keeps 14/15 of its gap at speed 1, 13/15 at speed 2 and
    // 29/30 at half speed, while the sun keeps 14/15 throughout.
    for (const Case& c : {Case{1, 1 - 4 * kFrame, 1 - 4 * kFrame}, Case{2, 1 - 4 * kFrame, 1 - 8 * kFrame}, Case{0.5f, 1 - 4 * kFrame, 1 - 2 * kFrame}}) {
        SCOPED_TRACE(c.speed);
        game->游戏属性_游戏速度 = c.speed;
        Data_阳光* s = sun({8, -5}, 类型_阳光类型::天降, -6);
        Data_叶绿素* l = chlorophyll({8, -5}, 类型_叶绿素类型::天降, -6);
        s->事件_拾取();
        l->事件_拾取();
        const engine::Vec2 leafTarget = engine::Camera::screenToWorld({200, 40}, {0, 0}, 6);
        // No frame has run since creation, so both pickups are still at {8, -5} and the starting
        // gaps can use that point.
        const float sunGap = engine::distance({8, -5}, sunCounter());
        const float leafGap = engine::distance({8, -5}, leafTarget);
        frame();
        EXPECT_NEAR(engine::distance(s->transform().position(), sunCounter()) / sunGap, c.sunRatio, 1e-3f);
        EXPECT_NEAR(engine::distance(l->transform().position(), leafTarget) / leafGap, c.leafRatio, 1e-3f);
    }
}

TEST_F(PickupScene, ChlorophyllFeedsItsOwnPurseAndCollectsItselfOnLandingToo) {
    Data_叶绿素* l = chlorophyll({0, 0.8f}, 类型_叶绿素类型::生产, 0);
    l->速度_Y速度 = 6;
    l->速度_X速度 = -3;
    // 90 frames are 1.5 s, past the landing at about 1.12 s, so the collection comes without any
    // pointer input.
    steps(90);
    EXPECT_EQ(l->属性_叶绿素类型, 类型_叶绿素类型::收集);
    EXPECT_EQ(ui->属性_叶绿素, 25);
    EXPECT_EQ(ui->属性_阳光, 0);
}

}  // namespace
}  // namespace resources_test
