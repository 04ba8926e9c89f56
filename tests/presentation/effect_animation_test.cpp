/*
 * Checks that effect objects remove themselves when their animation says so. A skeleton parsed
 * from inline JSON supplies three animations: one without events, one with named events and one
 * whose last event is a message. The tests attach it to an object together with the component
 * under test, step past the event times and watch a reference that turns false on destruction.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "presentation/animation_control.h"
#include "presentation/destroy_at_animation_end.h"
#include "presentation/effect_animation.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

// A one-bone effect whose "boom" raises HIT, then DEATH; "fade" calls 动画结束.
std::shared_ptr<engine::SkeletonData> effectSkeleton() {
    engine::DataErrors errors;
    auto data = engine::parseSkeleton(nlohmann::json::parse(R"({
      "name": "效果骨骼",
      "bones": [{"name": "root"}],
      "slots": [{"name": "光", "bone": "root", "displays": ["p"]}],
      "animations": [
        {"name": "idle", "duration": 1, "loop": true},
        {"name": "boom", "duration": 0.5, "events": [{"time": 0.1, "name": "HIT"}, {"time": 0.4, "name": "DEATH"}]},
        {"name": "fade", "duration": 0.3, "events": [{"time": 0.3, "name": "动画结束", "type": "message"}]}
      ]})"),
                                      "skeletons/effect.json", errors);
    // A failed parse is only recorded here, since the ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(data);
    return data;
}

class EffectAnimation : public PresentationScene {
protected:
    engine::SkeletonAnimation* skeletonOn(engine::GameObject* o) {
        auto* s = o->addComponent<engine::SkeletonAnimation>();
        s->setSkeleton(data.get());
        return s;
    }
    std::shared_ptr<engine::SkeletonData> data = effectSkeleton();
};

TEST_F(EffectAnimation, PlaysItsAnimationAndGoesAtDeathOnly) {
    engine::GameObject* o = scene.createObject("效果");
    engine::SkeletonAnimation* s = skeletonOn(o);
    auto* effect = o->addComponent<game::Data_效果动画主属性>();
    effect->Data_Arm = s;
    effect->属性_初始动画 = "boom";
    engine::ObjectRef ref(o);
    steps(15);  // 0.25 s: HIT has passed
    ASSERT_TRUE(ref);
    EXPECT_EQ(s->currentAnimation(0), "boom");
    // 15 + 12 frames make 0.45 s, just past DEATH at 0.4 s but short of the animation's 0.5 s end,
    // so the event itself must remove the object.
    steps(12);
    EXPECT_FALSE(ref);
}

TEST_F(EffectAnimation, AnAnimationWithoutDeathStays) {
    engine::GameObject* o = scene.createObject("效果");
    auto* effect = o->addComponent<game::Data_效果动画主属性>();
    effect->Data_Arm = skeletonOn(o);
    effect->属性_初始动画 = "idle";
    engine::ObjectRef ref(o);
    steps(300);
    EXPECT_TRUE(ref);
}

template <class T>
class DestroyAtAnimationEnd : public EffectAnimation {};
using EndComponents = ::testing::Types<game::Data_动画控制, game::Data_动画结束销毁>;
// The test body below runs once for each listed component, so both must react to the message in
// the same way.
TYPED_TEST_SUITE(DestroyAtAnimationEnd, EndComponents);

TYPED_TEST(DestroyAtAnimationEnd, TheAnimationsLastEventDestroysTheObject) {
    // Inherited members need this-> because the fixture depends on the type parameter.
    engine::GameObject* o = this->scene.createObject("烟");
    o->addComponent<TypeParam>();
    engine::SkeletonAnimation* s = this->skeletonOn(o);
    s->play(0, "fade");
    engine::ObjectRef ref(o);
    // 12 frames make 0.2 s, before the event at 0.3 s; 8 more reach 0.33 s, after it.
    this->steps(12);
    ASSERT_TRUE(ref);
    this->steps(8);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace presentation_test
