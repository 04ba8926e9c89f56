/*
 * Draws widgets into an offscreen target and reads pixels back, to check fill bars and the
 * rasterising of text. A test calls open() first, which makes the target and a painter on its
 * context, then draws either through that painter or through the UI system's own. Positions are
 * given in logical pixels and scaled on reading, so the same checks work at any output size.
 * Colours are compared with a margin rather than exactly.
 */
#include <SDL.h>

#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_painter.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace {

constexpr engine::Color kBackground{0.1f, 0.1f, 0.1f, 1};

// White blended half and half with the background gives about 0.55 and does not count, so faint
// glyph edges are left out.
bool bright(engine::Color c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
// Red and green are enough to tell the background from the bars, which are pure red or pure green.
bool isBackground(engine::Color c) {
    return std::abs(c.r - kBackground.r) < 0.03f && std::abs(c.g - kBackground.g) < 0.03f;
}

class Drawing : public test::UiTest {
protected:
    // Declared before the painter, so it is destroyed after it: the painter is built on this
    // target's context.
    std::unique_ptr<engine::OffscreenTarget> target;
    std::unique_ptr<engine::ScreenPainter> painter;

    bool open(int w, int h) {
        // The old painter goes first, while the context it was built on still exists.
        painter.reset();
        target = engine::OffscreenTarget::open(w, h);
        if (!target) return false;
        painter = std::make_unique<engine::ScreenPainter>(target->context());
        painter->setWorldToScreen(engine::Camera::worldToScreenTransform({0, 0}, 6));
        return true;
    }
    // The UI system belongs to the base fixture and outlives the target, so what it holds for
    // rendering is released here, while the context is still alive.
    void TearDown() override { ui.releaseRenderResources(); }
    void drawFrame() {
        target->context().beginFrame(kBackground);
        ui.draw(scene, *painter);
        painter->endFrame();
        target->context().endFrame();
    }
    // The app's path: the UI system's own painter and the scene's camera.
    void drawFrameLikeTheApp() {
        target->context().beginFrame(kBackground);
        ui.draw(scene, target->context());
        target->context().endFrame();
    }
    // Output pixels scaled from logical ones.
    engine::Color at(float x, float y) {
        // At a scale of 2, logical (120, 120) reads output pixel (240, 240).
        float s = target->context().pixelScale();
        return target->pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    }
};

TEST_F(Drawing, FillsFollowTheAmountAndTheMirror) {
    ASSERT_TRUE(open(1280, 720));
    auto* bar = make<engine::Image>("生命值", nullptr, [](engine::Image& i) {
        place(i, 100, 100, 200, 40);
        i.color = {1, 0, 0, 1};
        i.fillMethod = engine::Image::Fill::Horizontal;
        // A quarter of 200 px fills x 100..150, so 120 is inside the fill and 200 is past it.
        i.fillAmount = 0.25f;
    });
    drawFrame();
    EXPECT_GT(at(120, 120).r, 0.9f);
    EXPECT_TRUE(isBackground(at(200, 120)));

    // On a world canvas riding a unit that faces left, the bar fills from the right.
    engine::GameObject* unit = scene.createObject("僵尸");
    // The negative scale is inherited by the canvas below and mirrors its content.
    unit->transform().setLocalScale({-1, 1});
    engine::GameObject* wc = scene.createObject("血条画布", &unit->transform());
    auto* c = wc->addComponent<engine::Canvas>();
    c->space = engine::Canvas::Space::World;
    c->size = {120, 20};
    make<engine::Image>("条", wc, [](engine::Image& i) {
        i.anchorMin = {0, 0};
        i.anchorMax = {1, 1};
        i.size = {0, 0};
        i.color = {0, 1, 0, 1};
        i.fillMethod = engine::Image::Fill::Horizontal;
        i.fillAmount = 0.25f;
    });
    bar->gameObject().setActive(false);
    // Seen by a camera 2 units to the right, the canvas spans x 460..580 (60 px a unit).
    scene.createObject("摄像机")->addComponent<engine::Camera>()->transform().setPosition({2, 0});
    drawFrameLikeTheApp();
    // A quarter of the 120 px canvas is 30 px. Filled from the right it covers x 550..580, so 575
    // is green and 465 is still background.
    EXPECT_GT(at(575, 360).g, 0.9f);
    EXPECT_TRUE(isBackground(at(465, 360)));
}

TEST_F(Drawing, TextIsRasterisedAtTheOutputSizeAndCached) {
    if (!engine::FontLibrary::shared().available()) GTEST_SKIP() << "no font found: " << engine::FontLibrary::shared().problem();
    auto* t = make<engine::Text>("标题", nullptr, [](engine::Text& t) {
        place(t, 100, 100, 600, 80);
        t.text = "向日葵 Sunflower";
        t.fontSize = 40;
        t.color = {1, 1, 1, 1};
        t.alignment = engine::Text::Alignment::MiddleLeft;
        t.outlineWidth = 2;
    });
    auto inkWidth = [&] {
        // The widest run of the text along its middle row, in logical pixels.
        int first = -1, last = -1;
        float s = target->context().pixelScale();
        // Walks the columns of the text box and stops at the first bright pixel in each, sampling
        // every second output row. The result is the distance from the first inked column to the
        // last, or 0 when nothing is bright.
        for (int x = static_cast<int>(100 * s); x < static_cast<int>(700 * s); ++x)
            for (int y = static_cast<int>(110 * s); y < static_cast<int>(170 * s); y += 2)
                if (bright(target->pixel(x, y))) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return first < 0 ? 0.0f : static_cast<float>(last - first) / s;
    };

    ASSERT_TRUE(open(1280, 720));
    drawFrame();
    drawFrame();
    EXPECT_EQ(painter->textCache().rasterisations(), 1);  // unchanged text reuses its texture
    float width1 = inkWidth();
    EXPECT_GT(width1, 200);
    EXPECT_LT(width1, 600);

    // Twice the output size: a raster of twice the pixels, the same logical size.
    ASSERT_TRUE(open(2560, 1440));
    drawFrame();
    // open() made a new painter with a new cache, so the count starts over: 1 here, not 2.
    EXPECT_EQ(painter->textCache().rasterisations(), 1);
    // The margin allows for rounding of glyphs at the two raster sizes.
    EXPECT_NEAR(inkWidth(), width1, 4);

    t->text = "豌豆射手";
    drawFrame();
    // Same painter as before, so the changed string adds a second raster.
    EXPECT_EQ(painter->textCache().rasterisations(), 2);
}

}  // namespace
