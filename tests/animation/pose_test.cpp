// Timelines, blending, layers, displays and the drawing transforms.

#include <tuple>

#include "tests/animation/skeleton_fixture.h"

using test::SkeletonTest;

namespace {

// Rotation: linear 0 -> 80, held (stepped) until 2, then 40 -> 60 linear.
// Translation starts at 1, so before it the first key holds.
const char* kCurves = R"([{"name": "curves", "duration": 4, "bones": {"arm": {
  "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 80, "curve": "stepped"}, {"time": 2, "angle": 40}, {"time": 3, "angle": 60}],
  "translate": [{"time": 1, "x": 1, "y": 0}, {"time": 3, "x": 3, "y": -2}],
  "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 4, "x": 3, "y": 1}]}}}])";

TEST_F(SkeletonTest, TimelinesInterpolateLinearlyHoldSteppedKeysAndClampAtTheEnds) {
    build(kCurves);
    // time, rotation offset, translation x, scale x
    const std::tuple<float, float, float, float> cases[] = {
        {0.0f, 0, 1, 1},
        {0.5f, 40, 1, 1.25f},
        {1.0f, 80, 1, 1.5f},
        {1.5f, 80, 1.5f, 1.75f},
        {1.99f, 80, 1.99f, 1.995f},
        {2.0f, 40, 2, 2},
        {2.5f, 50, 2.5f, 2.25f},
        {3.5f, 60, 3, 2.75f},
    };
    for (auto [t, rotation, x, scale] : cases) {
        SCOPED_TRACE("t = " + std::to_string(t));
        anim->play(0, "curves");
        anim->animate(t);
        // Offsets add to the bone's own pose (x 1, turned 90).
        EXPECT_NEAR(rotationOf("arm"), 90 + rotation, 1e-3);
        engine::Affine2 m = anim->boneWorld("arm");
        EXPECT_NEAR(m.tx, 1 + x, 1e-4);
        EXPECT_NEAR(std::hypot(m.a, m.b), scale, 1e-4);
    }
}

TEST_F(SkeletonTest, SlotDrawsCarryObjectBoneAndDisplayTransformsInDrawOrder) {
    build("[]");
    object->transform().setLocalPosition({2, 0});
    object->transform().setLocalScale({-1, 1});  // facing -x
    std::vector<engine::SlotDraw> draws;
    anim->forEachVisibleSlot([&](const engine::SlotDraw& d) { draws.push_back(d); });
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].picture, "p_body");
    EXPECT_EQ(draws[1].picture, "p_arm");
    EXPECT_EQ(draws[2].picture, "p_hand");
    EXPECT_EQ(draws[2].drawOrder, 2);
    EXPECT_EQ(draws[2].color, (engine::Color{1, 0.5f, 0.5f, 1}));
    // Hand bone: arm at (1, 0) turned 90, hand 1 along it -> (1, 1); the
    // display sits 0.5 further along, turned another 90 and stretched 2x.
    // The object mirrors local x and moves it by 2: (1, 1.5) -> (1, 1.5).
    const engine::Affine2& w = draws[2].world;
    engine::Vec2 origin = w.apply({0, 0});
    EXPECT_NEAR(origin.x, 1, 1e-5);
    EXPECT_NEAR(origin.y, 1.5f, 1e-5);
    // The picture's x axis is turned 180 in all and stretched 2x, then mirrored: +x.
    engine::Vec2 along = w.apply({1, 0}) - origin;
    EXPECT_NEAR(along.x, 2, 1e-5);
    EXPECT_NEAR(along.y, 0, 1e-5);
    // Moving the object moves the drawing without another frame.
    object->transform().setLocalPosition({5, 0});
    anim->forEachVisibleSlot([&](const engine::SlotDraw& d) {
        if (d.drawOrder == 2) {
            EXPECT_NEAR(d.world.apply({0, 0}).x, 4, 1e-5);
        }
    });
}

TEST_F(SkeletonTest, DisplayMinusOneHidesAndBadIndexesChangeNothing) {
    build("[]");
    auto pictures = [&] {
        std::string s;
        anim->forEachVisibleSlot([&](const engine::SlotDraw& d) { s += std::string(d.picture) + " "; });
        return s;
    };
    EXPECT_TRUE(anim->setSlotDisplay("arm", -1));
    EXPECT_EQ(anim->slotDisplay("arm"), -1);
    EXPECT_EQ(pictures(), "p_body p_hand ");
    EXPECT_TRUE(anim->setSlotDisplay("arm", 1));
    EXPECT_EQ(pictures(), "p_body p_stump p_hand ");
    EXPECT_FALSE(anim->setSlotDisplay("arm", 2));
    EXPECT_FALSE(anim->setSlotDisplay("arm", -2));
    EXPECT_FALSE(anim->setSlotDisplay("tail", 0));
    EXPECT_EQ(anim->slotDisplay("arm"), 1);
    EXPECT_EQ(anim->slotDisplay("tail"), -1);
}

TEST_F(SkeletonTest, DisplayKeysTakeEffectWhenReachedAndCodeRulesInBetween) {
    build(R"([{"name": "swap", "duration": 1, "loop": true, "slots": {"arm": {"display": [{"time": 0.5, "index": 1}]}}}])");
    anim->play(0, "swap");
    anim->animate(0.4f);
    EXPECT_EQ(anim->slotDisplay("arm"), 0);  // no key reached yet
    anim->setSlotDisplay("arm", -1);
    anim->animate(0.05f);
    EXPECT_EQ(anim->slotDisplay("arm"), -1);  // not overwritten every frame
    anim->animate(0.1f);
    EXPECT_EQ(anim->slotDisplay("arm"), 1);
    anim->setSlotDisplay("arm", 0);
    anim->animate(0.5f);
    EXPECT_EQ(anim->slotDisplay("arm"), 0);
    anim->animate(0.5f);  // the next repeat reaches the key again
    EXPECT_EQ(anim->slotDisplay("arm"), 1);
}

const char* kTwoPoses = R"([
  {"name": "A", "duration": 1, "loop": true, "bones": {"arm": {"rotate": [{"time": 0, "angle": 40}]}},
   "slots": {"hand": {"color": [{"time": 0, "color": [0, 0, 0, 0]}]}},
   "events": [{"time": 0.5, "name": "A_HALF"}]},
  {"name": "B", "duration": 1, "loop": true, "fadeIn": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 80}]}},
   "events": [{"time": 0, "name": "B_START"}, {"time": 0.5, "name": "B_HALF"}]},
  {"name": "H", "duration": 1, "loop": true, "bones": {"hand": {"rotate": [{"time": 0, "angle": 10}]}}}
])";

TEST_F(SkeletonTest, FadeInBlendsByWeightAndSilencesTheAnimationFadingOut) {
    build(kTwoPoses);
    anim->play(0, "A");
    anim->animate(0.4f);
    EXPECT_NEAR(rotationOf("arm"), 130, 1e-3);
    ASSERT_TRUE(anim->fadeIn(0, "B", 1.0f));
    EXPECT_EQ(anim->currentAnimation(0), "B");
    anim->animate(0.25f);  // A 0.75, B 0.25; A passes its event at 0.5 unheard
    EXPECT_NEAR(rotationOf("arm"), 90 + 50, 1e-3);
    EXPECT_NEAR(anim->layerWeight(0), 1, 1e-5);
    anim->animate(0.35f);  // B reaches 0.6
    EXPECT_NEAR(rotationOf("arm"), 90 + 40 * 0.4f + 80 * 0.6f, 1e-3);
    anim->animate(0.5f);
    EXPECT_NEAR(rotationOf("arm"), 170, 1e-3);
    // B wrapped into its second repeat; A's half-way mark was never heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"B_START@B", "B_HALF@B", "B_START@B"}));
}

TEST_F(SkeletonTest, FadingInFromNothingStartsAtTheBonesOwnPoseAndUsesTheDataFadeTime) {
    build(kTwoPoses);
    anim->fadeIn(0, "B");  // 0.5 s from the data
    anim->animate(0.25f);
    EXPECT_NEAR(anim->layerWeight(0), 0.5f, 1e-5);
    EXPECT_NEAR(rotationOf("arm"), 90 + 40, 1e-3);
    // Colour keys replace the slot's own colour, by weight too.
    anim->fadeIn(0, "A", 1.0f);
    anim->animate(0.5f);
    engine::Color hand;
    anim->forEachVisibleSlot([&](const engine::SlotDraw& d) {
        if (d.picture == "p_hand") hand = d.color;
    });
    EXPECT_NEAR(hand.r, 0.5f, 1e-4);
    EXPECT_NEAR(hand.g, 0.25f, 1e-4);
    EXPECT_NEAR(hand.a, 0.5f, 1e-4);
}

TEST_F(SkeletonTest, HigherLayersOverrideWhatTheyKeyByTheirWeight) {
    build(kTwoPoses);
    anim->play(0, "A");
    anim->fadeIn(1, "B", 1.0f);
    anim->play(2, "H");  // keys only the hand
    anim->animate(0.5f);
    EXPECT_NEAR(rotationOf("arm"), 90 + 60, 1e-3);
    EXPECT_NEAR(rotationOf("hand"), 90 + 60 + 10, 1e-3);
    anim->animate(0.5f);
    EXPECT_NEAR(rotationOf("arm"), 170, 1e-3);
    anim->stop(1);
    anim->animate(0.1f);
    EXPECT_NEAR(rotationOf("arm"), 130, 1e-3);
    EXPECT_EQ(anim->currentAnimation(1), "");
    EXPECT_TRUE(anim->isComplete(1));
}

TEST_F(SkeletonTest, UnknownAnimationChangesNothing) {
    build(kTwoPoses);
    anim->play(0, "A");
    EXPECT_FALSE(anim->play(0, "walk9"));
    EXPECT_FALSE(anim->fadeIn(0, "walk9", 0.2f));
    EXPECT_EQ(anim->currentAnimation(0), "A");
}

}  // namespace
