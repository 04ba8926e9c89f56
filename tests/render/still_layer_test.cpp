/*
 * Checks two shortcuts of the renderer against slow, plain results. The first test draws a board
 * frame by frame with one WorldRenderer that keeps still pictures in a layer, and at chosen frames
 * compares the surface with that of a new renderer, which must match bit for bit. Frame order
 * matters there, because the layer depends on what the same renderer saw before. The second test
 * feeds the software rasteriser chosen alphas and compares each pixel with blend formulas written
 * out one pixel at a time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/picture_cache.h"
#include "platform/render/software_rasteriser.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_renderer.h"
#include "tests/render/render_fixtures.h"

namespace {

using engine::Color;
using engine::Vec2;

// The output's pixels, bars included.
std::vector<uint32_t> pixelsOf(engine::OffscreenTarget& t) {
    // Draws can wait in two queues, the context's own and then SDL's. Both are emptied in that
    // order before the surface is read, or the copy could miss the last draws.
    t.context().flush();
    SDL_RenderFlush(t.context().renderer());
    SDL_Surface* s = t.surface();
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    // Copied row by row because pitch may exceed width * 4. The result has no padding, so two
    // frames compare as plain vectors.
    for (int y = 0; y < s->h; ++y) std::memcpy(&out[static_cast<size_t>(y) * static_cast<size_t>(s->w)], static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    return out;
}

// A board (backdrop, half-transparent lawn) under a unit that moves every
// frame and a turned, see-through sign above it.
struct Board {
    engine::Scene scene{"still", 1};
    // Sprites are given bare pointers, so the pictures are held here for as long as the board
    // lives.
    std::shared_ptr<engine::Picture> backdrop = test::square("#3080c0", "backdrop"), lawn = test::square("#40c040", "lawn"), unit = test::halves();
    engine::SpriteRenderer *lawnSprite = nullptr, *unitSprite = nullptr;

    engine::SpriteRenderer* sprite(const std::shared_ptr<engine::Picture>& p, Vec2 at, Vec2 scale, int order) {
        engine::GameObject* o = scene.createObject("sprite");
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        auto* s = o->addComponent<engine::SpriteRenderer>();
        s->setPicture(p.get());
        s->sortingOrder = order;
        return s;
    }
    // Backdrop and lawn sort below the moving unit, the sign above it. The sign stands still too,
    // but it is drawn over something that changes, so it stays out of the layer and the full count
    // is 2, not 3.
    Board() {
        sprite(backdrop, {0, 0}, {22, 12}, -1000);
        lawnSprite = sprite(lawn, {0.3f, -0.4f}, {16, 8}, -900);
        lawnSprite->color = {1, 1, 1, 0.6f};
        unitSprite = sprite(unit, {-3, 0}, {1, 1}, 0);
        auto* sign = sprite(backdrop, {2, 1}, {2, 1}, 10);
        sign->gameObject().transform().setLocalRotation(25);
        sign->color = {1, 0.5f, 0.5f, 0.5f};
    }
};

// Frames served from the kept layer are the frames drawn whole, pixel for
// pixel, as the board moves, changes and the output is letterboxed. A
// picture joins the layer once it stood still kSettledFrames frames running.
TEST(StillLayer, KeptFramesEqualFramesDrawnWhole) {
    constexpr int S = engine::WorldRenderer::kSettledFrames;
    // The second size is not 16:9: 700 / 1280 = 0.547 gives a screen 393.75 px high between bars
    // of about 53 px, so edges fall on fractions of a pixel.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{700, 500}}) {
        Board board;
        engine::Scene::setCurrent(&board.scene);
        auto cached = engine::OffscreenTarget::open(w, h), whole = engine::OffscreenTarget::open(w, h);
        ASSERT_TRUE(cached && whole);
        engine::WorldRenderer world;
        const Color clear{0.1f, 0.1f, 0.1f, 1};
        struct Step {
            int frame;
            const char* what;
            size_t still;  // pictures served from the kept layer
        };
        // Frames must rise from step to step: next moves on only when its frame comes up, and a
        // step already passed would block the rest. The frame that fills the layer still draws its
        // pictures, hence 0 at S and 2 at S + 1. The tint at S + 2 restarts the lawn's wait: S
        // frames later, at 2 * S + 2, the layer is filled again, and one frame on it serves both.
        const Step steps[] = {{1, "second frame: nothing settled yet", 0},
                              {S, "settled: the still run is kept", 0},
                              {S + 1, "put back", 2},
                              {S + 2, "lawn tinted", 0},
                              {S + 3, "backdrop put back, the lawn settling again", 1},
                              {2 * S + 2, "the lawn settled: kept again", 1},
                              {2 * S + 3, "both put back", 2}};
        size_t next = 0;
        for (int f = 0; f <= 2 * S + 3; ++f) {
            board.unitSprite->gameObject().transform().setPosition({-3.0f + 0.037f * static_cast<float>(f), 0.01f * static_cast<float>(f)});
            if (f == S + 2) board.lawnSprite->color = {0.9f, 1, 1, 0.6f};
            const bool check = next < std::size(steps) && steps[next].frame == f;
            for (auto* t : {cached.get(), whole.get()}) {
                // The kept renderer has to see each frame to build its history. The reference is
                // drawn only where a step compares.
                if (t == whole.get() && !check) continue;
                t->context().beginFrame(clear);
                if (t == cached.get()) {
                    world.render(board.scene, t->context());
                } else {
                    engine::WorldRenderer fresh;  // no history: draws everything
                    fresh.render(board.scene, t->context());
                }
                t->context().endFrame();
            }
            if (!check) continue;
            EXPECT_EQ(world.stillPictures(), steps[next].still) << w << "x" << h << ", " << steps[next].what;
            EXPECT_TRUE(pixelsOf(*cached) == pixelsOf(*whole)) << w << "x" << h << ", " << steps[next].what;
            ++next;
        }
        auto frame = [&] {
            cached->context().beginFrame(clear);
            world.render(board.scene, cached->context());
            cached->context().endFrame();
        };
        // The moving unit rasterised at new sizes leaves the board's layer as it is.
        const int before = cached->context().pictures().rasterisations();
        // Each scale outgrows the raster made for the one before, so the unit is rasterised three
        // times, while the two pictures of the layer are still served from it.
        for (float scale : {1.5f, 2.0f, 3.0f}) {
            board.unitSprite->gameObject().transform().setLocalScale({scale, scale});
            frame();
            EXPECT_EQ(world.stillPictures(), 2u) << w << "x" << h << ", unit at scale " << scale;
        }
        EXPECT_EQ(cached->context().pictures().rasterisations(), before + 3);
        // A picture of the layer rasterised again (here: all, as after a change of scale) retires it.
        cached->context().pictures().clear();
        frame();
        EXPECT_EQ(world.stillPictures(), 0u);
        // The board and its scene are destroyed at the end of this pass, so the scene must stop
        // being current first.
        engine::Scene::setCurrent(nullptr);
    }
}

// The blends over every source alpha: the fast runs give the per-pixel
// formula exactly (a weight a + a/128 of 0..256, alpha kept as over;
// additive: each colour gains c * a / 255, saturating, alpha kept). Runs of
// clear and opaque texels of every length and alignment take the copy and
// skip paths.
TEST(SoftwareRasteriser, RunsBlendExactlyForEveryAlpha) {
    auto channel = [](uint32_t v, int shift) { return (v >> shift) & 255u; };
    // x * y / 255, rounded, without a division. For 255 * 180: 45900 + 128 = 46028, plus 46028 >>
    // 8 = 179 is 46207, and 46207 >> 8 = 180.
    auto mul255 = [](uint32_t x, uint32_t y) {
        uint32_t t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    auto over = [&](uint32_t s, uint32_t d) {
        // The weight runs to 256 so that opaque copies the source colour and clear keeps the
        // target without loss. For a = 128 the weights are 129 and 127: 200 over 100 gives (25800
        // + 12700) >> 8 = 150, and a target alpha of 255 becomes 128 + 126 = 254.
        uint32_t a = s >> 24, w = a + (a >> 7), iw = 256 - w, out = (a + ((channel(d, 24) * iw) >> 8)) << 24;
        for (int shift : {0, 8, 16}) out |= ((channel(s, shift) * w + channel(d, shift) * iw) >> 8) << shift;
        return out;
    };
    struct Case {
        const char* what;
        bool mirrored;  // the texture walked backwards: texels gathered first
        uint8_t tint;   // all four channels
        engine::SoftwareRasteriser::Blend blend;
        bool runs;  // alpha in runs of 0, 255 and between instead of a ramp
    };
    using B = engine::SoftwareRasteriser::Blend;
    const Case cases[] = {{"untransformed", false, 255, B::Alpha, false}, {"mirrored", true, 255, B::Alpha, false}, {"tinted", false, 180, B::Alpha, false}, {"opaque", false, 255, B::Opaque, false}, {"clear and opaque runs", false, 255, B::Alpha, true}, {"clear and opaque runs, mirrored", true, 255, B::Alpha, true}, {"additive", false, 255, B::Add, false}, {"additive runs, mirrored, tinted", true, 200, B::Add, true}};
    // The sum stops at 255, or a bright channel would carry into the next one. A colour of 200 at
    // alpha 128 adds 100.
    auto add = [&](uint32_t s, uint32_t d) {
        uint32_t out = d & 0xFF000000u;
        for (int shift : {0, 8, 16}) out |= std::min(255u, channel(d, shift) + mul255(channel(s, shift), s >> 24)) << shift;
        return out;
    };
    // With 256 columns the ramp uses x itself as alpha, so each row meets all the values from 0 to
    // 255.
    constexpr int kW = 256, kH = 3;
    for (const Case& c : cases) {
        SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(tex && dst);
        auto at = [](SDL_Surface* s, int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
                // Runs of 1 to 6 texels: clear, opaque, opaque, between.
                const uint32_t kinds[4] = {0, 255, 255, 60 + ux % 150};
                // x * x / 29 makes runs that shorten to the right: on row 0 it is 0 for x = 0..5,
                // clear, then 1 and 2 for x = 6..9, opaque. Adding y gives the same columns
                // another kind on the next row.
                const uint32_t alpha = c.runs ? kinds[(ux * ux / 29 + uy) % 4] : ux;
                at(tex, x, y) = (alpha << 24) | (((ux * 7 + uy * 90) & 255u) << 16) | (((255 - ux) ^ (uy * 40)) << 8) | ((ux * 3) & 255u);
                at(dst, x, y) = (((ux * 5 + 20 * uy) & 255u) << 24) | (((ux * 11) & 255u) << 16) | (((ux + 100 * uy) & 255u) << 8) | (255 - ux);
            }
        std::vector<uint32_t> before(static_cast<size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) before[static_cast<size_t>(y * kW + x)] = at(dst, x, y);
        engine::SoftwareRasteriser r;
        r.begin(dst, 0, 0, kW, kH);
        // The quad covers the surface exactly, one texel to a pixel, so each result follows from a
        // single texel. Mirrored, u runs from 1 to 0 and pixel 0 shows texel 255.
        const Vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
        const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        r.drawPolygon(tex, corners, uv, 4, c.tint, c.tint, c.tint, c.tint, c.blend);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t s = at(tex, c.mirrored ? kW - 1 - x : x, y);
                // The tint scales alpha as well as colour, and does so before the blend. At 255
                // mul255 would change nothing.
                if (c.tint != 255) {
                    uint32_t t = 0;
                    for (int shift : {0, 8, 16, 24}) t |= mul255(channel(s, shift), c.tint) << shift;
                    s = t;
                }
                const uint32_t d = before[static_cast<size_t>(y * kW + x)];
                uint32_t expected = c.blend == B::Opaque ? (s | 0xFF000000u) : c.blend == B::Add ? add(s, d)
                                                                                                 : over(s, d);
                // Each mismatch is counted, but only the first three are printed.
                if (at(dst, x, y) != expected && ++wrong <= 3) ADD_FAILURE() << c.what << " at " << x << "," << y << ": " << std::hex << at(dst, x, y) << " != " << expected;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        SDL_FreeSurface(tex);
        SDL_FreeSurface(dst);
    }

    // A solid colour (panels, bars): row y at alpha y, over 19 pixels so the
    // end of a row is blended one pixel at a time.
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 19, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(dst);
    auto px = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch)[x]; };
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 19; ++x) px(x, y) = 0x40000000u * static_cast<uint32_t>(x % 4) + 0x010307u * static_cast<uint32_t>(x * 13 + y);
    engine::SoftwareRasteriser r;
    r.begin(dst, 0, 0, 19, 256);
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
        std::vector<uint32_t> before;
        for (int x = 0; x < 19; ++x) before.push_back(px(x, y));
        const Vec2 row[4] = {{0, static_cast<float>(y)}, {19, static_cast<float>(y)}, {19, static_cast<float>(y + 1)}, {0, static_cast<float>(y + 1)}};
        r.drawPolygon(nullptr, row, nullptr, 4, 200, 90, 30, static_cast<uint8_t>(y), engine::SoftwareRasteriser::Blend::Alpha);
        uint32_t colour = (static_cast<uint32_t>(y) << 24) | (200u << 16) | (90u << 8) | 30u;
        // Alpha 0 must leave the row untouched. The formula agrees: weight 0 for the colour, 256
        // for the target.
        for (int x = 0; x < 19; ++x)
            if (px(x, y) != (y == 0 ? before[static_cast<size_t>(x)] : over(colour, before[static_cast<size_t>(x)])) && ++wrong <= 3) ADD_FAILURE() << "solid, alpha " << y << " at " << x;
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(dst);
}

}  // namespace
