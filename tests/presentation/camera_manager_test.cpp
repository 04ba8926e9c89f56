/*
 * Places a camera object at a rest position, adds the manager component under test and measures
 * how far a shake moves the camera from there. Shakes start from a direct call or from a message,
 * and stepping frames shows the offset easing away. The base setup has to run first, because it
 * provides the scene in which the camera is created.
 */
#include <gtest/gtest.h>

#include "platform/data/settings.h"
#include "presentation/camera_manager.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

using game::Manager_镜头管理器;

class CameraShake : public PresentationScene {
protected:
    void SetUp() override {
        PresentationScene::SetUp();
        engine::GameObject* o = scene.createObject("镜头");
        o->transform().setPosition(rest);
        camera = o->addComponent<Manager_镜头管理器>();
        steps(1);
    }
    float offset() const { return distance(camera->transform().position(), rest); }

    const engine::Vec2 rest{0.5f, -0.25f};
    Manager_镜头管理器* camera = nullptr;
};

TEST_F(CameraShake, IsTheInstanceAndKeepsItsRestPosition) {
    EXPECT_EQ(Manager_镜头管理器::GetMannger.get(), camera);
    EXPECT_EQ(camera->位置, rest);
}

TEST_F(CameraShake, ShakesDoNotStack) {
    camera->震动(0.2f);
    // The second shake leaves the offset at 0.2, not 0.4, and x stays at rest, so the movement is
    // purely vertical.
    camera->震动(0.2f);
    EXPECT_NEAR(offset(), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, rest.x);
}

TEST_F(CameraShake, EasesBackToRestWhateverTheGameSpeed) {
    manager->游戏属性_游戏速度 = 0;
    camera->震动(0.2f);
    steps(1);
    // One frame removes 5/60 of the offset even at game speed 0: 0.2 becomes about 0.1833.
    EXPECT_NEAR(offset(), 0.2f * (1 - 5.0f / 60), 1e-5f);
    steps(300);
    EXPECT_LT(offset(), 1e-5f);
}

TEST_F(CameraShake, TheMessageShakesToo) {
    camera->gameObject().sendMessage(engine::MethodId("震动"), 0.075f);
    EXPECT_NEAR(offset(), 0.075f, 1e-6f);
}

// Shakes off: the camera stays, yet the shake draws its random number as
// before, so the battle that follows is the same.
TEST_F(CameraShake, TurnedOffLeavesTheCameraButNotTheRandomNumbers) {
    engine::settings().setInt("设置_关闭震动", 1);
    engine::Random before = scene.random();
    camera->震动(0.2f);
    EXPECT_EQ(camera->transform().position(), rest);
    // One draw on the copy must bring it level with the scene's generator.
    before.range(-1.0f, 1.0f);
    EXPECT_EQ(scene.random().next(), before.next());
    engine::settings().setInt("设置_关闭震动", 0);
    camera->震动(0.2f);
    EXPECT_NEAR(offset(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace presentation_test
