/*
 * Turns drawing calls in canvas pixels into RenderContext calls in logical screen pixels.
 * beginCanvas chooses the canvas that the following calls are mapped through, so it comes before
 * that canvas's widgets, and setWorldToScreen comes before beginCanvas, which measures the scale
 * at once. Rects and text are mapped as two corners by toScreen, while transformed pictures use a
 * full matrix. Text is first rasterised into a cached texture and then drawn like a picture.
 */
#include "platform/ui/screen_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace engine {
namespace {
// Packs the colour as 0xRRGGBB and drops alpha: (1, 0.5, 0) gives 0xFF8000. The clamp keeps a
// channel above 1 from spilling into its neighbour.
uint32_t rgb(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
}  // namespace

ScreenPainter::ScreenPainter(RenderContext& context)
    : context_(context), text_(context.renderer()) {}

// Keeps only a pointer, so the canvas must stay alive while its widgets are drawn.
void ScreenPainter::beginCanvas(const Canvas& canvas) {
    canvas_ = &canvas;
    canvasScale_ = 1;
    if (canvas.isWorld()) {
        // The scale is the screen length of a step of one canvas pixel; drawText needs it to
        // choose a raster size.
        Vec2 a = worldToScreen_.apply(canvas.canvasToWorld({0, 0}));
        Vec2 b = worldToScreen_.apply(canvas.canvasToWorld({1, 0}));
        canvasScale_ = distance(a, b);
    }
}

// Maps two opposite corners. If the second lands left of or above the first, the mapping mirrors
// that axis; the flag reports it, and the returned width and height stay non-negative.
ScreenRect ScreenPainter::toScreen(const UiRect& r, bool& flipX, bool& flipY) const {
    flipX = flipY = false;
    if (!canvas_ || !canvas_->isWorld()) return {r.x, r.y, r.w, r.h};
    Vec2 a = worldToScreen_.apply(canvas_->canvasToWorld({r.x, r.y}));
    Vec2 b = worldToScreen_.apply(canvas_->canvasToWorld({r.right(), r.bottom()}));
    flipX = b.x < a.x;
    flipY = b.y < a.y;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Combines the widget's own flips with those of the canvas; two flips on one axis cancel out. A
// radial fill changes direction only when exactly one axis is flipped, because flipping both is a
// half turn, which keeps clockwise clockwise.
PictureRectOptions ScreenPainter::screenOptions(PictureRectOptions o, bool flipX, bool flipY) const {
    o.flipX = o.flipX != flipX;
    o.flipY = o.flipY != flipY;
    // The context fills in screen directions; a mirrored widget fills from
    // its own start, which is now on the other side.
    if ((o.fill == FillMethod::Horizontal && o.flipX) || (o.fill == FillMethod::Vertical && o.flipY) || (o.fill == FillMethod::Radial && o.flipX != o.flipY)) o.fillReverse = !o.fillReverse;
    return o;
}

void ScreenPainter::drawPicture(const Widget&, const Picture& picture, const UiRect& rect, Color tint, const PictureRectOptions& options) {
    bool fx, fy;
    ScreenRect s = toScreen(rect, fx, fy);
    context_.drawPictureRect(picture, s, tint, screenOptions(options, fx, fy));
}

void ScreenPainter::drawPictureTransformed(const Widget&, const Picture& picture, const Affine2& pictureToCanvas, Color tint) {
    Affine2 canvasToScreen;
    if (canvas_ && canvas_->isWorld()) {
        // Canvas pixels (y down) -> world (the canvas's placement) -> screen.
        const Vec2 o = canvas_->canvasToWorld({0, 0}), x = canvas_->canvasToWorld({1, 0}), y = canvas_->canvasToWorld({0, 1});
        // The first two pairs are where one canvas pixel along x and along y leads in the world,
        // the last pair is where the canvas origin lies.
        canvasToScreen = worldToScreen_ * Affine2{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }
    context_.drawPicture(picture, canvasToScreen * pictureToCanvas, tint);
}

void ScreenPainter::fillRect(const Widget& w, const UiRect& rect, Color color, const PictureRectOptions& options) {
    bool fx, fy;
    ScreenRect s = toScreen(rect, fx, fy);
    PictureRectOptions o = screenOptions(options, fx, fy);
    // A plain colour has no picture to cut, so the rect itself is shortened to the filled part.
    float a = std::clamp(o.fillAmount, 0.0f, 1.0f);
    switch (o.fill) {
        case FillMethod::Full:
            break;
        case FillMethod::Horizontal:
            // The shift needs the full width, so it precedes the scaling: with a width of 200 and
            // a quarter filled, x moves by 150 and the width becomes 50.
            if (o.fillReverse) s.x += s.w * (1 - a);
            s.w *= a;
            break;
        case FillMethod::Vertical:
            // Screen y points down, so a fill that is not reversed grows up from the bottom edge.
            if (!o.fillReverse) s.y += s.h * (1 - a);
            s.h *= a;
            break;
        case FillMethod::Radial: {
            // The context draws sectors of pictures only; a plain colour shows whole.
            static bool told = false;
            // Static, so the warning is logged once per run and not for every widget or frame.
            if (!told) {
                told = true;
                log::warning("widget '" + w.gameObject().name() + "': a radial fill needs a picture; the plain colour is drawn whole");
            }
            break;
        }
    }
    context_.fillRect(s, color);
}

void ScreenPainter::drawText(const Text& t, const UiRect& rect) {
    bool fx, fy;
    ScreenRect s = toScreen(rect, fx, fy);
    Vec2 ws = t.layoutScale();
    // The larger axis decides, so an unevenly scaled text keeps its proportions; the absolute
    // values mean mirroring never mirrors the glyphs.
    float scale = canvasScale_ * std::max(std::abs(ws.x), std::abs(ws.y));
    // Output pixels per canvas pixel of this text.
    float toPixels = scale * context_.pixelScale();
    // Written as a negation so that NaN leaves here too, not just zero.
    if (!(toPixels > 0)) return;
    TextRasterKey key;
    key.text = t.text;
    // A font size of 24 at 1.5 output pixels per canvas pixel is rasterised at 36.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize * toPixels)));
    // A wanted outline is at least one pixel, however small the text is drawn.
    if (t.outlineWidth > 0) key.outline = std::max(1, static_cast<int>(std::lround(t.outlineWidth * toPixels)));
    // Wrapping follows the rect's width as drawn; text in a zero-width rect is one line.
    key.wrapWidth = t.wrap && s.w > 0 ? static_cast<int>(s.w * context_.pixelScale()) : 0;
    key.align = static_cast<int>(std::lround(t.horizontalAlign() * 2));
    key.lineSpacingPercent = static_cast<int>(std::lround(t.lineSpacing * 100));
    // Alpha stays out of the key and is applied when the texture is drawn, so a fading text keeps
    // using one raster.
    key.color = rgb(t.color);
    key.outlineColor = rgb(t.outlineColor);
    int made = text_.rasterisations();
    const TextTextureCache::Raster& r = text_.get(t, key);
    if (text_.rasterisations() != made) context_.markChanged();  // new text, maybe at a freed texture's address
    if (!r.texture) return;
    float w = static_cast<float>(r.width) / context_.pixelScale(), h = static_cast<float>(r.height) / context_.pixelScale();
    // The free space may be negative: a text 140 wide, centred in a rect of 100, starts 20 left of
    // it and overflows both sides equally.
    float x = s.x + (s.w - w) * t.horizontalAlign();
    float y = s.y + (s.h - h) * t.verticalAlign();
    // Whole output pixels keep the glyphs sharp.
    float ps = context_.pixelScale();
    x = std::round(x * ps) / ps;
    y = std::round(y * ps) / ps;
    context_.drawTexture(r.texture, {x, y, w, h}, {1, 1, 1, std::clamp(t.color.a, 0.0f, 1.0f)});
}

}  // namespace engine
