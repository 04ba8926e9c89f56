/*
 * Throws a limb made of a root object and a child picture, then checks its bounces, fading,
 * pausing and draw order. The helper fills in the fields that a thrower would set, and the steps
 * that follow run the flight. The root marks the spot on the ground while the picture carries the
 * visible height, so landing checks read the picture's position.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "presentation/severed_limb.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

using game::Data_断肢主属性;

class SeveredLimb : public PresentationScene {
protected:
    // Thrown as a zombie at (x, y) does it: the picture 1.2 up the body.
    Data_断肢主属性* throwLimb(engine::Vec2 at, float thickness = 0.3f, float size = 1) {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* o = scene.createObject("断肢");
        o->transform().setPosition(at);
        auto* limb = o->addComponent<Data_断肢主属性>();
        engine::GameObject* picture = scene.createObject("图像", &o->transform());
        // The member follows the newest limb, so after a second throw the earlier sprite is no
        // longer reachable through it.
        sprite = picture->addComponent<engine::SpriteRenderer>();
        picture->transform().setLocalPosition({0, 1.2f});
        limb->图像 = picture;
        limb->Y厚度 = thickness;
        limb->尺寸 = size;
        // The landing line is the thrower's own y, not the height at which the picture starts.
        limb->Y落点 = at.y;
        return limb;
    }
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(SeveredLimb, FallsBouncesTwiceAndRestsOnTheGroundUnderTheZombie) {
    Data_断肢主属性* limb = throwLimb({0, -2});
    engine::Transform& picture = limb->图像->transform();
    int landingsSeen = 0;
    float peakAfterFirstLanding = -99;
    for (int i = 0; i < 75; ++i) {
        steps(1);
        // The count is 1 only between the first and second landings, so the peak recorded here
        // belongs to the first bounce.
        if (limb->落地次数 == 1) {
            landingsSeen = 1;
            peakAfterFirstLanding = std::max(peakAfterFirstLanding, picture.position().y);
        }
    }
    EXPECT_EQ(landingsSeen, 1);
    EXPECT_GE(limb->落地次数, 2);
    // The first bounce is thrown up at 3 units/s: about 9/32 high.
    EXPECT_NEAR(peakAfterFirstLanding - (-1.7f), 9.0f / 32, 0.05f);
    // The picture rests its thickness above the landing line: -2 + 0.3 = -1.7.
    EXPECT_NEAR(picture.position().y, -1.7f, 1e-4f);
}

TEST_F(SeveredLimb, FadesInItsLastThirdAndIsGoneAfterTwoSecondsOfGameTime) {
    Data_断肢主属性* limb = throwLimb({0, 0});
    engine::Ref<Data_断肢主属性> ref(limb);
    steps(78);  // 1.3 s: still full colour
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    // 0.37 s of the final 0.67 s remain, giving an alpha of about 0.55.
    steps(20);  // 1.63 s: fading
    EXPECT_LT(sprite->color.a, 0.6f);
    EXPECT_GT(sprite->color.a, 0.4f);
    // 119 frames make 1.98 s, and two more pass the 2 s limit.
    steps(21);
    EXPECT_TRUE(ref);
    steps(2);
    EXPECT_FALSE(ref);
}

TEST_F(SeveredLimb, PausedItHangsInTheAirButStopsSpinningAndSliding) {
    Data_断肢主属性* limb = throwLimb({0, 0});
    steps(5);
    manager->游戏属性_游戏速度 = 0;
    const engine::Vec2 picture = limb->图像->transform().position();
    const float lifetime = limb->生命周期;
    const float rotation = limb->图像->transform().localRotation();
    steps(300);
    EXPECT_EQ(limb->图像->transform().position(), picture);
    EXPECT_FLOAT_EQ(limb->图像->transform().localRotation(), rotation);
    EXPECT_FLOAT_EQ(limb->生命周期, lifetime);
    // Both speeds die away even while paused, although position, rotation and lifetime stand
    // still.
    EXPECT_NEAR(limb->X速度, 0, 1e-3f);
    EXPECT_NEAR(limb->R速度, 0, 0.1f);
}

TEST_F(SeveredLimb, LowerOnTheScreenDrawsInFront) {
    const struct {
        float y;
        int order;
    } cases[] = {{-1, 200}, {1, 0}, {0, 100}};
    // The expected order falls by 100 for each unit of height: y = -1 gives 200 and y = 1 gives 0.
    for (const auto& c : cases) {
        Data_断肢主属性* limb = throwLimb({0, c.y});
        limb->X速度 = 0;
        steps(1);
        EXPECT_EQ(sprite->sortingOrder, c.order) << c.y;
    }
}

}  // namespace
}  // namespace presentation_test
