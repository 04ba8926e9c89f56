/*
 * Checks the two conversions that together take an output pixel to a world point and back: the
 * render context maps pixels to the 1280 x 720 logical screen through the letterbox, and the
 * camera maps that screen to the world. Tests with a camera make their scene current first,
 * because Camera::main() searches the current scene, and reset it before the local scene goes
 * away.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_context.h"

namespace {

using engine::Vec2;

struct WindowCase {
    int w, h;
    // Expected letterbox in output pixels.
    float vx, vy, vw, vh;
};

class LetterboxTest : public ::testing::TestWithParam<WindowCase> {};

// Output pixel -> logical -> world and back, through the letterbox, with a
// camera that is off centre and shaking.
TEST_P(LetterboxTest, ScreenWorldRoundTrip) {
    const WindowCase& wc = GetParam();
    engine::RenderContext ctx(nullptr);  // conversions need no renderer
    ctx.setOutputSize(wc.w, wc.h);
    EXPECT_FLOAT_EQ(ctx.viewport().x, wc.vx);
    EXPECT_FLOAT_EQ(ctx.viewport().y, wc.vy);
    EXPECT_FLOAT_EQ(ctx.viewport().w, wc.vw);
    EXPECT_FLOAT_EQ(ctx.viewport().h, wc.vh);

    engine::Scene scene("cam");
    engine::Scene::setCurrent(&scene);
    auto* obj = scene.createObject("camera");
    obj->transform().setPosition({1.5f, -0.5f});
    auto* cam = obj->addComponent<engine::Camera>();
    cam->shake = {0, 0.2f};
    ASSERT_EQ(engine::Camera::main(), cam);

    // The view's corners are the world's view edges.
    Vec2 topLeft = cam->screenToWorld(ctx.pixelToLogical({wc.vx, wc.vy}));
    // The view is 60 logical units to a world unit, so it reaches 640 / 60 sideways and 360 / 60 =
    // 6 up and down. The shake adds to the camera's own y.
    EXPECT_NEAR(topLeft.x, 1.5f - 640.0f / 60.0f, 1e-3);
    EXPECT_NEAR(topLeft.y, -0.5f + 0.2f + 6.0f, 1e-3);
    Vec2 bottomRight = cam->screenToWorld(ctx.pixelToLogical({wc.vx + wc.vw, wc.vy + wc.vh}));
    // Looser than the first corner because the letterbox is in whole pixels: at 1000 x 1000 the
    // extra half pixel is 0.5 / 0.78125 = 0.64 logical, about 0.011 world units.
    EXPECT_NEAR(bottomRight.x, 1.5f + 640.0f / 60.0f, 0.02);
    EXPECT_NEAR(bottomRight.y, -0.5f + 0.2f - 6.0f, 0.02);

    for (Vec2 px : {Vec2(wc.vx + 1, wc.vy + 1), Vec2(wc.w * 0.5f, wc.h * 0.5f), Vec2(wc.vx + wc.vw * 0.8f, wc.vy + wc.vh * 0.3f)}) {
        Vec2 world = cam->screenToWorld(ctx.pixelToLogical(px));
        Vec2 back = ctx.logicalToPixel(cam->worldToScreen(world));
        EXPECT_NEAR(back.x, px.x, 1e-2) << wc.w << "x" << wc.h;
        EXPECT_NEAR(back.y, px.y, 1e-2) << wc.w << "x" << wc.h;
    }
    // The same through the matrix the renderer draws with.
    Vec2 w{3.25f, -2.0f};
    Vec2 viaMatrix = cam->worldToScreenTransform().apply(w), direct = cam->worldToScreen(w);
    EXPECT_NEAR(viaMatrix.x, direct.x, 1e-3);
    EXPECT_NEAR(viaMatrix.y, direct.y, 1e-3);
    engine::Scene::setCurrent(nullptr);
}

// The smaller ratio sets the scale: 2560 x 1080 gives min(2, 1.5) = 1.5, a view 1920 wide and
// (2560 - 1920) / 2 = 320 left on each side.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxTest,
                         ::testing::Values(WindowCase{1280, 720, 0, 0, 1280, 720},
                                           WindowCase{1000, 1000, 0, 218, 1000, 563},   // bars above and below
                                           WindowCase{640, 360, 0, 0, 640, 360},        // half scale
                                           WindowCase{2560, 1080, 320, 0, 1920, 1080},  // bars left and right
                                           WindowCase{2560, 1440, 0, 0, 2560, 1440}));  // high DPI

TEST(Letterbox, PointsInTheBarsAreOffTheLogicalScreen) {
    engine::RenderContext ctx(nullptr);
    ctx.setOutputSize(2560, 1080);
    // Bar points are not clamped to the edge: (100 - 320) / 1.5 is about -147, and (2500 - 320) /
    // 1.5 about 1453.
    EXPECT_LT(ctx.pixelToLogical({100, 500}).x, 0);
    EXPECT_GT(ctx.pixelToLogical({2500, 500}).x, 1280);
    ctx.setOutputSize(0, 0);  // a minimised window keeps the last layout
    EXPECT_FLOAT_EQ(ctx.pixelScale(), 1.5f);
    EXPECT_FLOAT_EQ(ctx.viewport().x, 320);
}

TEST(Camera, MainSkipsDisabledAndInactiveCameras) {
    engine::Scene scene("cams");
    engine::Scene::setCurrent(&scene);
    auto* off = scene.createObject("off")->addComponent<engine::Camera>();
    off->setEnabled(false);
    auto* hiddenObj = scene.createObject("hidden");
    hiddenObj->addComponent<engine::Camera>();
    hiddenObj->setActive(false);
    // Made last, so a lookup that simply took the first camera created would fail.
    auto* live = scene.createObject("live")->addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), live);
    engine::Scene::setCurrent(nullptr);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
