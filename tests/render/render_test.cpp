/*
 * Draws small SVG pictures on headless targets and compares single pixels with colours worked out
 * by hand. A pixel test draws between beginFrame and endFrame and reads pixels only after that.
 * Placement, additive passes, fills and clipping are run on both drawing paths, within a small
 * tolerance. The cache tests count rasterisations and entries instead of comparing pixels, and the
 * screenshot test loads the PNG files it wrote. Positions rest on one default view of 60 px per
 * world unit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/picture_cache.h"
#include "platform/render/render_context.h"
#include "platform/render/window.h"
#include "tests/data/temp_dir.h"
#include "tests/render/render_fixtures.h"

namespace {

using engine::Affine2;
using engine::Color;
using engine::Vec2;
using test::Rgb;

constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1};
// 0.2 * 255 + 0.5 = 51.5 is cut to 51, so a pixel that nothing was drawn on reads (51,51,51).
const Rgb kBg = test::rgb(kBackground);

// soft: our software rasteriser (the default on a software target); else SDL's geometry.
std::unique_ptr<engine::OffscreenTarget> target(int w = 1280, int h = 720, bool soft = true) {
    // EXPECT, since ASSERT needs a void function and this one returns the target. A failed open
    // hands the caller a null pointer, so the switch to SDL's geometry below tests t itself.
    auto t = engine::OffscreenTarget::open(w, h);
    EXPECT_TRUE(t);
    if (t && !soft) t->context().useSoftwareRasteriser({});
    return t;
}

// Both drawing paths must give the same picture.
const bool kPaths[] = {true, false};
const char* pathName(bool soft) {
    return soft ? "software rasteriser" : "SDL geometry";
}

// The default view: world (0,0) at logical (640,360), 60 px per unit.
Affine2 view() {
    // 6 is half the height of the view in world units: 720 / (2 * 6) = 60 px per unit. World y
    // points up, so world (2,1) lands at (640 + 120, 360 - 60) = (760,300).
    return engine::Camera::worldToScreenTransform({0, 0}, 6);
}

struct Probe {
    int x, y;
    Rgb expected;
};
struct PixelCase {
    const char* what;
    std::shared_ptr<engine::Picture> picture;
    Affine2 world;
    Color tint;
    std::vector<Probe> probes;
};

// The SVG origin is the pivot, 100 SVG units make one world unit and SVG y points down. In the
// default view the bar spans y = 360 - 54 = 306 to 360 + 6 = 366.
std::shared_ptr<engine::Picture> pivotBar() {
    std::string error;
    // A bar from 0.1 below its pivot to 0.9 above it.
    return engine::Picture::fromSvg("bar", "bar.svg", test::svg("-10 -90 20 100", "<rect x=\"-10\" y=\"-90\" width=\"20\" height=\"100\" fill=\"#00ff00\"/>"), error);
}

// Pictures land where the camera puts them, mirrored, turned and tinted as asked.
TEST(RenderPixels, PicturesLandWhereTheViewPutsThem) {
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    // A unit square at the origin covers 610..670 by 330..390, so (613,333) is just inside and
    // (605,360) just outside. Turning by 90 goes counter-clockwise, which brings the red left half
    // below the centre. Half-transparent white over the background gives 255 * 0.5 + 51 * 0.5 =
    // 153. A tint of 2 takes 0x66 = 102 to 204.
    std::vector<PixelCase> cases = {
        {"plain square", test::square("#ff0000"), {}, {1, 1, 1, 1}, {{640, 360, red}, {613, 333, red}, {667, 387, red}, {605, 360, kBg}, {640, 395, kBg}}},
        {"mirrored", test::halves(), Affine2::trs({0, 0}, 0, {-1, 1}), {1, 1, 1, 1}, {{625, 360, blue}, {655, 360, red}}},
        {"turned 90 degrees", test::halves(), Affine2::trs({0, 0}, 90, {1, 1}), {1, 1, 1, 1}, {{640, 375, red}, {640, 345, blue}}},
        {"moved", test::square("#ff0000"), Affine2::trs({2, 1}, 0, {1, 1}), {1, 1, 1, 1}, {{760, 300, red}, {640, 360, kBg}}},
        {"pivot off centre", pivotBar(), {}, {1, 1, 1, 1}, {{640, 310, green}, {640, 363, green}, {640, 369, kBg}, {640, 303, kBg}}},
        {"darkened", test::square("#ffffff"), {}, {0.5f, 0.5f, 0.5f, 1}, {{640, 360, {128, 128, 128}}}},
        {"half transparent", test::square("#ffffff"), {}, {1, 1, 1, 0.5f}, {{640, 360, {153, 153, 153}}}},
        // The centre lies on the quad's diagonal: drawn once, not twice.
        {"turned, half transparent", test::square("#ffffff"), Affine2::trs({0, 0}, 30, {1, 1}), {1, 1, 1, 0.5f}, {{640, 360, {153, 153, 153}}, {645, 355, {153, 153, 153}}}},
        {"brightened above 1", test::square("#666666"), {}, {2, 2, 2, 1}, {{640, 360, {204, 204, 204}}}},
        {"one channel above 1", test::square("#646464"), {}, {1, 2.5f, 1, 1}, {{640, 360, {100, 250, 100}}}},
    };
    for (bool soft : kPaths) {
        auto t = target(1280, 720, soft);
        for (const PixelCase& c : cases) {
            ASSERT_TRUE(c.picture) << c.what;
            auto& ctx = t->context();
            ctx.beginFrame(kBackground);
            // The right-hand factor acts first: the picture is placed in the world, then mapped to
            // the screen. Swapped, a move of 2 units would shift it by 2 px instead of 120.
            ctx.drawPicture(*c.picture, view() * c.world, c.tint);
            ctx.endFrame();
            for (const Probe& p : c.probes) {
                Rgb got = test::rgb(t->pixel(p.x, p.y));
                EXPECT_TRUE(test::near(got, p.expected)) << pathName(soft) << ", " << c.what << " at " << p.x << "," << p.y << ": got " << test::str(got) << ", expected " << test::str(p.expected);
            }
        }
    }
}

// The same picture at half and double output resolution stays in place.
TEST(RenderPixels, LetterboxedOutputScalesTheScreen) {
    auto pic = test::square("#ff0000");
    // The first size is a plain halving. The second scales by 1000 / 1280 = 0.78125, which leaves
    // a screen 562.5 px high between bars of 218.75 px above and below.
    for (auto [w, h] : {std::pair{640, 360}, std::pair{1000, 1000}}) {
        auto t = target(w, h);
        auto& ctx = t->context();
        ctx.beginFrame(kBackground);
        ctx.drawPicture(*pic, view() * Affine2::trs({2, 1}, 0, {1, 1}), {1, 1, 1, 1});
        ctx.endFrame();
        Vec2 inside = ctx.logicalToPixel({760, 300}), outside = ctx.logicalToPixel({640, 360});
        EXPECT_TRUE(test::near(test::rgb(t->pixel(static_cast<int>(inside.x), static_cast<int>(inside.y))), {255, 0, 0})) << w << "x" << h;
        EXPECT_TRUE(test::near(test::rgb(t->pixel(static_cast<int>(outside.x), static_cast<int>(outside.y))), kBg)) << w << "x" << h;
        if (h == 1000) {
            EXPECT_TRUE(test::near(test::rgb(t->pixel(500, 100)), {0, 0, 0})) << "the bars stay black";
        }
    }
}

// The largest colour channel of the tint decides how many extra additive quads a picture costs:
// none up to 1, one up to 2, two above that. A tint of 9 still costs two, so the number is capped,
// and an alpha of 3 costs nothing.
TEST(RenderPixels, AdditivePassOnlyForTintsAboveOne) {
    struct Case {
        Color tint;
        int additive;
    };
    const Case cases[] = {{{1, 1, 1, 1}, 0}, {{0.3f, 0.5f, 1, 0.5f}, 0}, {{1, 1, 1, 3}, 0}, {{1.01f, 1, 1, 1}, 1}, {{2, 2, 2, 1}, 1}, {{1, 1, 2.5f, 1}, 2}, {{9, 9, 9, 1}, 2}};
    auto pic = test::square("#808080");
    for (bool soft : kPaths) {
        auto t = target(320, 180, soft);
        for (const Case& c : cases) {
            auto& ctx = t->context();
            ctx.beginFrame(kBackground);
            for (int i = 0; i < 3; ++i) ctx.drawPicture(*pic, view() * Affine2::trs({static_cast<float>(i), 0}, 0, {1, 1}), c.tint);
            ctx.endFrame();
            EXPECT_EQ(ctx.stats().additiveQuads, 3 * c.additive) << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a;
            // Untinted quads of one picture go out to SDL as one batch.
            if (c.additive == 0 && !soft) {
                EXPECT_EQ(ctx.stats().batches, 1);
            }
        }
    }
}

// Vertical fill grows from the bottom: a quarter of 200 px is 50, so white covers y 410 to 460,
// with 450 inside and 400 outside. Radial fill sweeps clockwise from the top, which makes the
// first quarter the upper right quadrant, or the upper left when reversed.
TEST(RenderPixels, FillShowsThePartAsked) {
    const Rgb white{255, 255, 255};
    struct Case {
        const char* what;
        engine::PictureRectOptions options;
        std::vector<Probe> probes;
    };
    using engine::FillMethod;
    // The picture fills the logical rect 540,260 .. 740,460; quadrant probes 50 px from the centre.
    const Case cases[] = {
        {"horizontal half", {FillMethod::Horizontal, 0.5f, false}, {{560, 360, white}, {720, 360, kBg}}},
        {"horizontal half from the right", {FillMethod::Horizontal, 0.5f, true}, {{560, 360, kBg}, {720, 360, white}}},
        {"vertical quarter", {FillMethod::Vertical, 0.25f, false}, {{640, 450, white}, {640, 400, kBg}}},
        {"radial quarter", {FillMethod::Radial, 0.25f, false}, {{690, 310, white}, {590, 310, kBg}, {690, 410, kBg}, {590, 410, kBg}}},
        {"radial three quarters", {FillMethod::Radial, 0.75f, false}, {{690, 310, white}, {690, 410, white}, {590, 410, white}, {590, 310, kBg}}},
        {"radial quarter counter-clockwise", {FillMethod::Radial, 0.25f, true}, {{590, 310, white}, {690, 310, kBg}}},
        {"empty", {FillMethod::Radial, 0, false}, {{690, 310, kBg}, {590, 310, kBg}}},
        {"full", {}, {{545, 265, white}, {735, 455, white}}},
    };
    auto pic = test::square("#ffffff");
    for (bool soft : kPaths) {
        auto t = target(1280, 720, soft);
        for (const Case& c : cases) {
            auto& ctx = t->context();
            ctx.beginFrame(kBackground);
            ctx.drawPictureRect(*pic, {540, 260, 200, 200}, {1, 1, 1, 1}, c.options);
            ctx.endFrame();
            for (const Probe& p : c.probes) {
                Rgb got = test::rgb(t->pixel(p.x, p.y));
                EXPECT_TRUE(test::near(got, p.expected)) << pathName(soft) << ", " << c.what << " at " << p.x << "," << p.y << ": got " << test::str(got);
            }
        }
    }
}

// At half scale the clip becomes pixels 300..320 by 150..210, while the square of three units
// covers 275..365 by 135..225. The probes at (330,180) and (310,140) lie inside the square, so
// background there can only come from the clip.
TEST(RenderPixels, ClipHidesWhatIsOutside) {
    auto pic = test::square("#ff0000");
    for (bool soft : kPaths) {
        auto t = target(640, 360, soft);  // half scale: the clip is scaled too
        auto& ctx = t->context();
        ctx.beginFrame(kBackground);
        ctx.setClip(engine::ScreenRect{600, 300, 40, 120});
        ctx.drawPicture(*pic, view() * Affine2::trs({0, 0}, 0, {3, 3}), {1, 1, 1, 1});
        // Lifting the clip in mid-frame must leave the first square clipped and the second whole.
        // The second is centred at logical (940,360), which is pixel (470,180).
        ctx.setClip(std::nullopt);
        ctx.drawPicture(*pic, view() * Affine2::trs({5, 0}, 0, {1, 1}), {1, 1, 1, 1});
        ctx.endFrame();
        EXPECT_TRUE(test::near(test::rgb(t->pixel(310, 180)), {255, 0, 0})) << pathName(soft);
        EXPECT_TRUE(test::near(test::rgb(t->pixel(330, 180)), kBg)) << pathName(soft) << ": right of the clip";
        EXPECT_TRUE(test::near(test::rgb(t->pixel(310, 140)), kBg)) << pathName(soft) << ": above the clip";
        EXPECT_TRUE(test::near(test::rgb(t->pixel(470, 180)), {255, 0, 0})) << pathName(soft) << ": after the clip is lifted";
    }
}

TEST(PictureCache, RasterisesOnceAndAgainAfterThePixelScaleChanges) {
    auto t = target();
    auto& ctx = t->context();
    auto pic = test::square("#ff0000");
    auto draw = [&](float scale) {
        ctx.beginFrame(kBackground);
        ctx.drawPicture(*pic, view() * Affine2::trs({0, 0}, 0, {scale, scale}), {1, 1, 1, 1});
        ctx.endFrame();
    };
    auto& cache = ctx.pictures();
    draw(1);
    draw(1);
    draw(0.9f);  // a little smaller: the raster at hand serves
    EXPECT_EQ(cache.rasterisations(), 1);
    draw(1.1f);  // stretched: once more, a step ahead...
    EXPECT_EQ(cache.rasterisations(), 2);
    draw(1.15f);  // ...so the rest of the stretch needs no more
    draw(1.05f);
    draw(1);
    EXPECT_EQ(cache.rasterisations(), 2);
    draw(0.5f);  // far smaller: its own raster, or sampling would alias
    EXPECT_EQ(cache.rasterisations(), 3);
    // Both sizes are still held, so going back and forth costs nothing.
    draw(1);
    draw(0.5f);
    EXPECT_EQ(cache.rasterisations(), 3);

    // Twice the output size means 120 px per unit at scale 1 instead of 60, so the rasters made so
    // far no longer fit.
    ctx.setOutputSize(2560, 1440);
    EXPECT_EQ(cache.rasterisations(), 3) << "lazily: nothing happens before the next draw";
    draw(1);
    EXPECT_EQ(cache.rasterisations(), 4);
    draw(1);
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_EQ(cache.size(), 1) << "the rasters of the old pixel scale are gone";
    // Six more sizes of one picture: the count ends at the limit per picture instead of growing
    // with each new scale.
    for (float s : {0.2f, 0.3f, 0.45f, 0.7f, 1.5f, 2.5f}) draw(s);
    EXPECT_EQ(cache.size(), engine::PictureCache::kSizesPerPicture);
}

TEST(PictureCache, OpaquePicturesAreMarkedAndTexturesMatchTheDrawnSize) {
    auto t = target();
    auto& cache = t->context().pictures();
    auto full = test::square("#123456");
    std::string error;
    auto circle = engine::Picture::fromSvg("c", "c.svg", test::svg("-50 -50 100 100", "<circle r=\"50\" fill=\"#ff0000\"/>"), error);
    // The scale is in pixels per SVG unit: a viewBox 100 units wide gives 100 * 0.6 = 60 px.
    const auto* e = cache.get(*full, 0.6f);  // 60 px per world unit
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->opaque);
    EXPECT_EQ(e->width, 60);  // 1 world unit drawn at 60 px
    const auto* c = cache.get(*circle, 0.6f);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->opaque);
}

TEST(Screenshot, WritesTheLogicalScreenAt1280x720) {
    test::TempDir dir;
    auto pic = test::square("#ff0000");
    // A failed ASSERT leaves this lambda, not the test, so a file that cannot be loaded ends one
    // check and the steps after it still run.
    auto check = [&](const std::string& file) {
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_TRUE(png) << IMG_GetError();
        EXPECT_EQ(png->w, 1280);
        EXPECT_EQ(png->h, 720);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        // RGBA32 means red, green, blue, alpha in memory order on any platform, so px[0] is red.
        // Rows are pitch bytes apart, which may be more than 1280 * 4. Column 760 of row 300 is
        // the centre of the moved square.
        const Uint8* px = static_cast<const Uint8*>(rgba->pixels) + 300 * rgba->pitch + 760 * 4;
        EXPECT_TRUE(test::near({px[0], px[1], px[2]}, {255, 0, 0}, 8));
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
    };
    {
        auto t = target(640, 360);  // half size: scaled up to the logical screen
        auto& ctx = t->context();
        ctx.beginFrame(kBackground);
        ctx.drawPicture(*pic, view() * Affine2::trs({2, 1}, 0, {1, 1}), {1, 1, 1, 1});
        ctx.endFrame();
        ASSERT_TRUE(t->writeScreenshot(dir.file("offscreen.png")));
        check(dir.file("offscreen.png"));
        EXPECT_FALSE(t->writeScreenshot(dir.file("no/such/folder/x.png")));
    }
    {
        engine::WindowOptions opt;
        opt.headless = true;
        auto window = engine::Window::open(opt);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->rendererName(), "software");
        auto& ctx = window->context();
        ctx.beginFrame(kBackground);
        ctx.drawPicture(*pic, view() * Affine2::trs({2, 1}, 0, {1, 1}), {1, 1, 1, 1});
        // Taken before present, so the file has to show the frame still in progress.
        ASSERT_TRUE(window->writeScreenshot(dir.file("window.png")));
        window->present();
        check(dir.file("window.png"));
    }
}

}  // namespace
