/*
 * Draws pictures, textures and rectangles given in logical 1280 x 720 coordinates, scaled into a
 * centred viewport. Draws become polygons in drawTinted, which batches them for SDL_RenderGeometry
 * or, with a software target, has pictures and fills written straight into its pixels; flush and
 * syncSdl keep the two in order. Between beginRecording and endRecording draws are only stored, so
 * a frame equal to the last one drawn can be skipped; otherwise replay runs them through the same
 * methods. In software, keepLayer saves the view's pixels and restoreLayer puts them back while
 * nothing they depend on has changed.
 */
#include "platform/render/render_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/picture.h"
#include "platform/render/picture_cache.h"
#include "platform/render/software_rasteriser.h"

namespace engine {
namespace {

constexpr float kLogicalW = 1280.0f;
constexpr float kLogicalH = 720.0f;
// A tint of 3 brightens a picture to white on nearly any colour; more passes
// would only cost time.
constexpr int kMaxAdditivePasses = 2;

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// How a batch meets what is already drawn. flush turns it into the SDL blend mode; Opaque skips
// blending and is used only for fully opaque rasters at full alpha.
enum class BlendKind { Alpha,
                       Add,
                       Opaque };

// A copy of the view's pixels in software mode, with all that layerUsable compares before they may
// be reused: the target and its size, the view, the pixel scale, the clear colour and the stamps
// of the pictures drawn. If one differs, the pixels may no longer show what a redraw would.
struct RenderContext::KeptLayer {
    const SDL_Surface* target = nullptr;
    int targetW = 0, targetH = 0;
    SDL_Rect rect{};
    float pixelScale = 0;
    Color clear;
    // The pictures drawn into it and their rasters' stamps then.
    std::vector<std::pair<uint64_t, uint64_t>> pictures;
    std::vector<uint32_t> pixels;  // rect.w x rect.h
};

// One recorded call. The kind decides which fields count; the others keep their defaults, so
// operator== can compare them all without telling kinds apart, except for Picture. picture and
// texture are borrowed pointers: they must stay valid until replay has used them.
struct RenderContext::Call {
    enum class Kind { Begin,
                      Picture,
                      PictureRect,
                      Texture,
                      Fill,
                      Clip,
                      Keep,
                      Restore,
                      Drop,
                      End };
    Kind kind = Kind::Begin;
    const engine::Picture* picture = nullptr;
    SDL_Texture* texture = nullptr;
    Affine2 m;
    ScreenRect rect;  // Begin: the output size and viewport origin
    Color color;
    PictureRectOptions options;
    SDL_Rect src{0, 0, 0, 0};
    bool flag = false;  // Texture: src given; Clip: a rect given

    static Call of(Kind k) {
        Call c;
        c.kind = k;
        return c;
    }
    Vec2 corners[4];  // Picture: where the picture's box lands (logical pixels)

    // Pictures of the world may move by less than a pixel's fraction (an idle
    // skeleton breathing): a frame whose every picture lies within
    // kStillEnough of where it was last drawn is not drawn again, so what the
    // screen shows is never further off than that.
    static constexpr float kStillEnough = 1.0f / 32;
    // Pictures are compared by where their corners land, not by matrix, with 1/32 logical pixel of
    // slack per coordinate; everything else must match exactly. drawnCalls_ changes only in
    // replay, so slow drift adds up against the last drawn frame until it passes the limit.
    bool operator==(const Call& o) const {
        auto sameColor = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
        if (kind == Kind::Picture) {
            if (o.kind != kind || picture != o.picture || !sameColor(color, o.color)) return false;
            for (int i = 0; i < 4; ++i)
                if (std::abs(corners[i].x - o.corners[i].x) > kStillEnough || std::abs(corners[i].y - o.corners[i].y) > kStillEnough) return false;
            return true;
        }
        return kind == o.kind && picture == o.picture && texture == o.texture && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx &&
               m.ty == o.m.ty && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h && sameColor(color, o.color) &&
               options.fill == o.options.fill && options.fillAmount == o.options.fillAmount && options.fillReverse == o.options.fillReverse &&
               options.flipX == o.options.flipX && options.flipY == o.options.flipY && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
               flag == o.flag;
    }
};

// Polygons waiting for one SDL_RenderGeometry call. They share one texture and one blend mode; a
// polygon that needs another makes drawTinted flush first.
struct RenderContext::Batch {
    SDL_Texture* texture = nullptr;
    BlendKind blend = BlendKind::Alpha;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

RenderContext::RenderContext(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(std::make_unique<PictureCache>(renderer)), batch_(std::make_unique<Batch>()), soft_(std::make_unique<SoftwareRasteriser>()) {
    batch_->vertices.reserve(4096);
    batch_->indices.reserve(6144);
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) setOutputSize(w, h);
}

RenderContext::~RenderContext() = default;

void RenderContext::setOutputSize(int pixelWidth, int pixelHeight) {
    // A minimised window reports 0 x 0: keep the last usable layout.
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    // What is queued was laid out for the old scale, so it has to be drawn before the scale
    // changes.
    flush();
    outputWidth_ = pixelWidth;
    outputHeight_ = pixelHeight;
    // The smaller ratio fits the whole view. An output of 1920 x 1200 gives 1.5 (not 1.67), a view
    // of 1920 x 1080 and bars of 60 pixels above and below.
    float s = std::min(static_cast<float>(pixelWidth) / kLogicalW, static_cast<float>(pixelHeight) / kLogicalH);
    float w = std::round(kLogicalW * s), h = std::round(kLogicalH * s);
    viewport_ = {std::floor((static_cast<float>(pixelWidth) - w) / 2), std::floor((static_cast<float>(pixelHeight) - h) / 2), w, h};
    pixelScale_ = s;
    pictures_->setPixelScale(s);
}

void RenderContext::useSoftwareRasteriser(std::function<SDL_Surface*()> target) {
    // Comes first because the storage change destroys textures that queued vertices may still use.
    flush();
    softTarget_ = std::move(target);
    pictures_->setStorage(softTarget_ ? PictureCache::Storage::Surface : PictureCache::Storage::Texture);
}

// Brings the target's pixels up to date with all SDL drawing so far. Code that reads or writes the
// pixels directly must call this first: flush hands the batch to SDL, and SDL may still hold
// commands of its own until SDL_RenderFlush.
void RenderContext::syncSdl() {
    flush();
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
}

Vec2 RenderContext::pixelToLogical(Vec2 pixel) const {
    return {(pixel.x - viewport_.x) / pixelScale_, (pixel.y - viewport_.y) / pixelScale_};
}

Vec2 RenderContext::logicalToPixel(Vec2 logical) const {
    return {logical.x * pixelScale_ + viewport_.x, logical.y * pixelScale_ + viewport_.y};
}

void RenderContext::beginFrame(Color clear) {
    // While recording, nothing reaches SDL and the frame state stays as it is. The output size and
    // view origin go into the call so that a resize makes the frame differ from the last one
    // drawn.
    if (recording_) {
        Call c;
        c.kind = Call::Kind::Begin;
        c.color = clear;
        c.rect = {static_cast<float>(outputWidth_), static_cast<float>(outputHeight_), viewport_.x, viewport_.y};
        calls_.push_back(c);
        return;
    }
    stats_ = {};
    framePictures_.clear();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    frameClear_ = clear;
    clearPending_ = true;
    // In software a kept layer may replace the clear: wait for the first draw.
    if (!softTarget_) applyClear();
}

void RenderContext::applyClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w), static_cast<int>(viewport_.h)};
    bool bars = vp.x > 0 || vp.y > 0 || vp.w < outputWidth_ || vp.h < outputHeight_;
    // Clearing costs a full pass in software: once, unless there are bars.
    if (bars) {
        // SDL_RenderClear ignores the viewport, so with bars it paints the whole output black and
        // the view is then filled on its own, without blending.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetViewport(renderer_, &vp);
    SDL_SetRenderDrawColor(renderer_, channel(frameClear_.r), channel(frameClear_.g), channel(frameClear_.b), 255);
    if (bars) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_RenderClear(renderer_);
    }
    sdlPending_ = true;
}

namespace {
SDL_Rect viewRect(const SDL_Surface* target, const ScreenRect& viewport) {
    // The view cut to the target's bounds, so the row copies stay inside its pixels. Nothing left
    // gives a width or height of 0.
    SDL_Rect r{static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.w), static_cast<int>(viewport.h)};
    r.x = std::max(0, r.x), r.y = std::max(0, r.y);
    r.w = std::max(0, std::min(r.w, target->w - r.x)), r.h = std::max(0, std::min(r.h, target->h - r.y));
    return r;
}
}  // namespace

void RenderContext::keepLayer() {
    if (recording_) {
        calls_.push_back(Call::of(Call::Kind::Keep));
        return;
    }
    SDL_Surface* target = softTarget_ ? softTarget_() : nullptr;
    if (!SoftwareRasteriser::supports(target)) return;
    syncSdl();
    auto k = std::make_unique<KeptLayer>();
    k->target = target;
    k->targetW = target->w;
    k->targetH = target->h;
    k->rect = viewRect(target, viewport_);
    k->pixelScale = pixelScale_;
    k->clear = frameClear_;
    // notePicture only skips direct repeats, so the rest go here. A picture that got a new raster
    // during the frame can stay in twice with different stamps; these cannot both match later, and
    // the layer is then refused.
    std::sort(framePictures_.begin(), framePictures_.end());
    framePictures_.erase(std::unique(framePictures_.begin(), framePictures_.end()), framePictures_.end());
    k->pictures = framePictures_;
    k->pixels.resize(static_cast<size_t>(k->rect.w) * static_cast<size_t>(k->rect.h));
    const auto* base = static_cast<const uint8_t*>(target->pixels);
    for (int y = 0; y < k->rect.h; ++y)
        std::memcpy(&k->pixels[static_cast<size_t>(y) * static_cast<size_t>(k->rect.w)], base + static_cast<ptrdiff_t>(k->rect.y + y) * target->pitch + k->rect.x * 4, static_cast<size_t>(k->rect.w) * 4);
    kept_ = std::move(k);
}

// The clear colour counts because it fills the view wherever no picture covers it. A picture whose
// raster was made again or dropped has a new stamp, or 0, and spoils the layer.
bool RenderContext::layerUsable() const {
    SDL_Surface* target = softTarget_ ? softTarget_() : nullptr;
    const KeptLayer* k = kept_.get();
    if (!k || !SoftwareRasteriser::supports(target)) return false;
    SDL_Rect r = viewRect(target, viewport_);
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!(k->target == target && k->targetW == target->w && k->targetH == target->h && k->rect.x == r.x && k->rect.y == r.y && k->rect.w == r.w && k->rect.h == r.h &&
          k->pixelScale == pixelScale_ && same(k->clear, frameClear_)))
        return false;
    for (const auto& [serial, stamp] : k->pictures)
        if (pictures_->stampOf(serial) != stamp) return false;
    return true;
}

bool RenderContext::restoreLayer() {
    if (recording_) {
        // Checked as the replay will find it: nothing is drawn in between.
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->kind == Call::Kind::Begin) {
                // beginFrame was only recorded, so frameClear_ is still an earlier frame's;
                // layerUsable needs the one this frame will use.
                frameClear_ = it->color;
                break;
            }
        // The caller gets its answer now, before any replay, so the matching step is recorded with
        // it: Drop for false, Restore for true.
        if (!layerUsable()) {
            calls_.push_back(Call::of(Call::Kind::Drop));
            return false;
        }
        calls_.push_back(Call::of(Call::Kind::Restore));
        return true;
    }
    if (!layerUsable()) {
        dropLayer();
        return false;
    }
    restoreLayerNow();
    return true;
}

void RenderContext::restoreLayerNow() {
    SDL_Surface* target = softTarget_();
    const KeptLayer* k = kept_.get();
    SDL_Rect r = k->rect;
    // The view is written whole; only bars around it still need their clear.
    bool bars = r.x > 0 || r.y > 0 || r.w < target->w || r.h < target->h;
    // Without bars the copied rows cover the whole target and a clear would be wasted. With bars
    // clearPending_ stays set and syncSdl runs the clear before the copy, never after it.
    if (!bars) clearPending_ = false;
    syncSdl();
    auto* base = static_cast<uint8_t*>(target->pixels);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(base + static_cast<ptrdiff_t>(r.y + y) * target->pitch + r.x * 4, &k->pixels[static_cast<size_t>(y) * static_cast<size_t>(r.w)], static_cast<size_t>(r.w) * 4);
    stats_.layerRestored = true;
    // A layer kept on top of this one holds its pictures too.
    framePictures_.insert(framePictures_.end(), k->pictures.begin(), k->pictures.end());
}

void RenderContext::dropLayer() {
    if (recording_) {
        calls_.push_back(Call::of(Call::Kind::Drop));
        return;
    }
    kept_.reset();
}

void RenderContext::beginRecording() {
    recording_ = true;
    changed_ = false;
    calls_.clear();
}

bool RenderContext::endRecording() {
    recording_ = false;
    // True means the frame matches the last one replayed, so the screen already shows it and
    // replay can be left out. A call more, less or in another place makes the frames unequal, and
    // a set changed_ forces false.
    return !changed_ && calls_ == drawnCalls_;
}

// Runs the recorded calls through the same methods, which now draw because recording_ is false.
// Call it after endRecording; otherwise the methods would append to calls_ while it is being
// walked.
void RenderContext::replay() {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::Kind::Begin:
                beginFrame(c.color);
                break;
            case Call::Kind::Picture:
                drawPicture(*c.picture, c.m, c.color);
                break;
            case Call::Kind::PictureRect:
                drawPictureRect(*c.picture, c.rect, c.color, c.options);
                break;
            case Call::Kind::Texture:
                drawTexture(c.texture, c.rect, c.color, c.flag ? &c.src : nullptr);
                break;
            case Call::Kind::Fill:
                fillRect(c.rect, c.color);
                break;
            case Call::Kind::Clip:
                setClip(c.flag ? std::optional<ScreenRect>(c.rect) : std::nullopt);
                break;
            case Call::Kind::Keep:
                keepLayer();
                break;
            case Call::Kind::Restore:
                if (layerUsable()) restoreLayerNow();
                break;
            case Call::Kind::Drop:
                dropLayer();
                break;
            case Call::Kind::End:
                endFrame();
                break;
        }
    }
    // The frame just drawn becomes the one the next recording is compared with. Swapping keeps
    // both vectors' memory for reuse.
    std::swap(drawnCalls_, calls_);
    calls_.clear();
}

void RenderContext::endFrame() {
    if (recording_) {
        calls_.push_back(Call::of(Call::Kind::End));
        return;
    }
    flush();
}

void RenderContext::flush() {
    if (recording_) return;
    // The pending clear goes first, even with an empty batch, or it would wipe out what is drawn
    // next.
    applyClear();
    Batch& b = *batch_;
    if (b.vertices.empty()) return;
    SDL_BlendMode mode = b.blend == BlendKind::Add ? SDL_BLENDMODE_ADD : b.blend == BlendKind::Opaque ? SDL_BLENDMODE_NONE
                                                                                                      : SDL_BLENDMODE_BLEND;
    // SDL keeps the blend mode per texture, so it is set again for every batch; plain fills use
    // the renderer's.
    if (b.texture)
        SDL_SetTextureBlendMode(b.texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(), static_cast<int>(b.indices.size()));
    ++stats_.batches;
    sdlPending_ = true;
    b.vertices.clear();
    b.indices.clear();
}

void RenderContext::setClip(std::optional<ScreenRect> rect) {
    if (recording_) {
        Call c;
        c.kind = Call::Kind::Clip;
        c.flag = rect.has_value();
        if (rect) c.rect = *rect;
        calls_.push_back(c);
        return;
    }
    flush();
    clip_ = rect;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Outward rounding, so a clip never hides a pixel the rect touches.
    float x0 = std::floor(rect->x * pixelScale_), y0 = std::floor(rect->y * pixelScale_);
    float x1 = std::ceil((rect->x + rect->w) * pixelScale_), y1 = std::ceil((rect->y + rect->h) * pixelScale_);
    // SDL takes the clip relative to the viewport, so viewport_ is not added. At scale 1.5, x 10.5
    // and w 20 span 15.75 to 45.75 and become 15 to 46.
    SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)), std::max(0, static_cast<int>(y1 - y0))};
    SDL_RenderSetClipRect(renderer_, &r);
}

// corners: a convex polygon in output pixels (viewport-relative), drawn as a fan.
void RenderContext::drawTinted(SDL_Texture* texture, const SDL_Surface* surface, bool opaque, const Vec2* pixels, const Vec2* uv, int corners, Color tint) {
    if (tint.a <= 0 || corners < 3) return;
    // Wholly outside the view: nothing to draw.
    float minX = pixels[0].x, maxX = minX, minY = pixels[0].y, maxY = minY;
    for (int i = 1; i < corners; ++i) {
        minX = std::min(minX, pixels[i].x), maxX = std::max(maxX, pixels[i].x);
        minY = std::min(minY, pixels[i].y), maxY = std::max(maxY, pixels[i].y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= viewport_.w || minY >= viewport_.h) return;
    // Software takes pictures and plain fills; an SDL texture without a surface still goes through
    // the batch below, even in software mode.
    if (softTarget_ && (surface || !texture)) {
        rasterise(surface, opaque, pixels, uv, corners, tint);
        return;
    }

    uint8_t a = channel(tint.a);
    auto emit = [&](BlendKind blend, uint8_t r, uint8_t g, uint8_t b) {
        Batch& bt = *batch_;
        if (bt.texture != texture || bt.blend != blend) {
            flush();
            bt.texture = texture;
            bt.blend = blend;
        }
        int base = static_cast<int>(bt.vertices.size());
        for (int i = 0; i < corners; ++i) {
            SDL_Vertex v;
            v.position = {pixels[i].x, pixels[i].y};
            v.color = {r, g, b, a};
            v.tex_coord = uv ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
            bt.vertices.push_back(v);
        }
        // A fan around the first corner: four corners give the triangles 0 1 2 and 0 2 3.
        for (int i = 1; i + 1 < corners; ++i) {
            bt.indices.push_back(base);
            bt.indices.push_back(base + i);
            bt.indices.push_back(base + i + 1);
        }
        ++stats_.quads;
    };
    BlendKind base = opaque && a == 255 ? BlendKind::Opaque : BlendKind::Alpha;
    emit(base, channel(tint.r), channel(tint.g), channel(tint.b));
    // Vertex colours stop at 1: what is above is added on top, pass by pass.
    float er = tint.r - 1, eg = tint.g - 1, eb = tint.b - 1;
    // A red of 2.5 is drawn at 1, then added at 1 and at 0.5. The passes stop once no channel has
    // anything left or after two, so 3 is the most a channel can reach.
    for (int pass = 0; pass < kMaxAdditivePasses && (er > 0 || eg > 0 || eb > 0); ++pass) {
        emit(BlendKind::Add, channel(er), channel(eg), channel(eb));
        ++stats_.additiveQuads;
        er -= 1, eg -= 1, eb -= 1;
    }
}

void RenderContext::rasterise(const SDL_Surface* surface, bool opaque, const Vec2* pixels, const Vec2* uv, int corners, Color tint) {
    SDL_Surface* target = softTarget_();
    if (!SoftwareRasteriser::supports(target)) return;
    syncSdl();
    int cx = static_cast<int>(viewport_.x), cy = static_cast<int>(viewport_.y), cw = static_cast<int>(viewport_.w), ch = static_cast<int>(viewport_.h);
    if (clip_) {
        // The same outward-rounded rect SDL would clip to.
        int x0 = static_cast<int>(std::floor(clip_->x * pixelScale_)), y0 = static_cast<int>(std::floor(clip_->y * pixelScale_));
        int x1 = static_cast<int>(std::ceil((clip_->x + clip_->w) * pixelScale_)), y1 = static_cast<int>(std::ceil((clip_->y + clip_->h) * pixelScale_));
        // The clip is relative to the view, so it is cut to the view's size before the view's
        // origin is added. A clip wholly outside leaves no area.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, cw), y1 = std::min(y1, ch);
        cx += x0, cy += y0, cw = std::max(0, x1 - x0), ch = std::max(0, y1 - y0);
    }
    soft_->begin(target, cx, cy, cw, ch);
    Vec2 abs[8];
    int n = std::min(corners, 8);
    for (int i = 0; i < n; ++i) abs[i] = {pixels[i].x + viewport_.x, pixels[i].y + viewport_.y};
    uint8_t a = channel(tint.a);
    using B = SoftwareRasteriser::Blend;
    // Quads are convex; longer fans (a radial fill past half) may not be, so
    // those go triangle by triangle.
    auto draw = [&](uint8_t r, uint8_t g, uint8_t b, B blend) {
        if (n <= 4) {
            soft_->drawPolygon(surface, abs, uv, n, r, g, b, a, blend);
            return;
        }
        for (int i = 1; i + 1 < n; ++i) {
            const Vec2 tri[3] = {abs[0], abs[i], abs[i + 1]};
            const Vec2 triUv[3] = {uv ? uv[0] : Vec2{}, uv ? uv[i] : Vec2{}, uv ? uv[i + 1] : Vec2{}};
            soft_->drawPolygon(surface, tri, triUv, 3, r, g, b, a, blend);
        }
    };
    draw(channel(tint.r), channel(tint.g), channel(tint.b), opaque && a == 255 ? B::Opaque : B::Alpha);
    ++stats_.quads;
    float er = tint.r - 1, eg = tint.g - 1, eb = tint.b - 1;
    for (int pass = 0; pass < kMaxAdditivePasses && (er > 0 || eg > 0 || eb > 0); ++pass) {
        draw(channel(er), channel(eg), channel(eb), B::Add);
        ++stats_.quads;
        ++stats_.additiveQuads;
        er -= 1, eg -= 1, eb -= 1;
    }
}

void RenderContext::notePicture(const Picture& picture) {
    // Has to run after PictureCache::get, since get may make a raster and change the stamp. The
    // stamps serve kept layers, which exist only in software.
    if (softTarget_ && (framePictures_.empty() || framePictures_.back().first != picture.serial)) framePictures_.emplace_back(picture.serial, pictures_->stampOf(picture.serial));
}

void RenderContext::drawPicture(const Picture& picture, const Affine2& m, Color tint) {
    if (recording_) {
        Call c;
        c.kind = Call::Kind::Picture;
        c.picture = &picture;
        c.m = m;
        c.color = tint;
        Vec2 lo = picture.worldMin(), hi = lo + picture.worldSize();
        // The corners are worked out only for operator==; replay draws from m.
        c.corners[0] = m.apply(lo), c.corners[1] = m.apply({hi.x, lo.y}), c.corners[2] = m.apply(hi), c.corners[3] = m.apply({lo.x, hi.y});
        calls_.push_back(c);
        return;
    }
    // Output pixels per SVG unit along the longer axis of the mapping.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    // With 150 logical pixels per world unit at scale 1.5, density is 150 * 1.5 / 100 = 2.25, as
    // 100 SVG units make one world unit.
    float density = std::max(sx, sy) * pixelScale_ / 100.0f;
    if (!(density > 0)) return;
    const PictureCache::Entry* e = pictures_->get(picture, density);
    if (!e) return;
    notePicture(picture);
    Vec2 lo = picture.worldMin(), size = picture.worldSize();
    Vec2 hi = lo + size;
    // Starts at the picture's top left, which is at hi.y because picture space points up, so that
    // it meets uv 0, 0, the raster's top left.
    const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const Vec2 uv[4] = {{0, 0}, {e->u1, 0}, {e->u1, e->v1}, {0, e->v1}};
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = m.apply(local[i]) * pixelScale_;
    drawTinted(e->texture, e->surface, e->opaque, px, uv, 4, tint);
}

void RenderContext::drawPictureRect(const Picture& picture, const ScreenRect& rect, Color tint, const PictureRectOptions& o) {
    if (recording_) {
        Call c;
        c.kind = Call::Kind::PictureRect;
        c.picture = &picture;
        c.rect = rect;
        c.color = tint;
        c.options = o;
        calls_.push_back(c);
        return;
    }
    if (rect.w <= 0 || rect.h <= 0) return;
    float amount = std::clamp(o.fillAmount, 0.0f, 1.0f);
    if (o.fill != FillMethod::Full && amount <= 0) return;
    const Picture::ViewBox& vb = picture.viewBox;
    // The side that is stretched more sets the density: a 100 x 100 viewBox in a 200 x 50 rect at
    // scale 1.5 needs 3.
    float density = std::max(rect.w / vb.w, rect.h / vb.h) * pixelScale_;
    const PictureCache::Entry* e = pictures_->get(picture, density);
    if (!e) return;
    notePicture(picture);

    // The polygon in the rect's own 0..1 square (y down), then mapped.
    Vec2 st[8];
    int n = 0;
    auto add = [&](float s, float t) { st[n++] = {s, t}; };
    switch (o.fill) {
        case FillMethod::Full:
            add(0, 0), add(1, 0), add(1, 1), add(0, 1);
            break;
        case FillMethod::Horizontal: {
            // Fills from the left, or from the right when reversed: 0.25 covers 0 to 0.25, or 0.75
            // to 1.
            float s0 = o.fillReverse ? 1 - amount : 0, s1 = o.fillReverse ? 1 : amount;
            add(s0, 0), add(s1, 0), add(s1, 1), add(s0, 1);
            break;
        }
        case FillMethod::Vertical: {
            // Fills from the bottom up, as t points down: 0.25 covers 0.75 to 1, and reversed 0 to
            // 0.25.
            float t0 = o.fillReverse ? 0 : 1 - amount, t1 = o.fillReverse ? amount : 1;
            add(0, t0), add(1, t0), add(1, t1), add(0, t1);
            break;
        }
        case FillMethod::Radial: {
            // A fan from the centre: 12 o'clock, the square's corners passed
            // on the way, and the point where the sector ends.
            float dir = o.fillReverse ? -1.0f : 1.0f;
            // The point on the square's edge at a turn from 12 o'clock, clockwise unless reversed.
            // The direction is scaled until its larger part is 0.5: a turn of 0.125 has parts of
            // 0.707 and ends in the corner 1, 0.
            auto edgePoint = [dir](float turn) {
                float a = turn * 6.28318530718f;
                float dx = dir * std::sin(a), dy = -std::cos(a);
                float k = 0.5f / std::max(std::abs(dx), std::abs(dy));
                return Vec2{0.5f + dx * k, 0.5f + dy * k};
            };
            add(0.5f, 0.5f);
            add(0.5f, 0);
            for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
                // An amount of 0.5 passes two corners and ends at the bottom centre, five points
                // in all. At 1 it passes all four and returns to the top, seven points, within the
                // eight that st holds.
                if (corner >= amount) break;
                Vec2 c = edgePoint(corner);
                add(c.x, c.y);
            }
            Vec2 end = edgePoint(amount);
            add(end.x, end.y);
            break;
        }
    }
    Vec2 px[8], uv[8];
    for (int i = 0; i < n; ++i) {
        float s = st[i].x, t = st[i].y;
        px[i] = {(rect.x + s * rect.w) * pixelScale_, (rect.y + t * rect.h) * pixelScale_};
        // Flipping turns only the uv, so the filled part of the rect stays where it is.
        float us = o.flipX ? 1 - s : s, vt = o.flipY ? 1 - t : t;
        uv[i] = {us * e->u1, vt * e->v1};
    }
    drawTinted(e->texture, e->surface, e->opaque, px, uv, n, tint);
}

void RenderContext::drawTexture(SDL_Texture* texture, const ScreenRect& rect, Color tint, const SDL_Rect* src) {
    if (recording_) {
        Call c;
        c.kind = Call::Kind::Texture;
        c.texture = texture;
        c.rect = rect;
        c.color = tint;
        c.flag = src != nullptr;
        if (src) c.src = *src;
        calls_.push_back(c);
        return;
    }
    if (!texture || rect.w <= 0 || rect.h <= 0) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (src) {
        // src is in texels: x 32 and w 32 of a 128 wide texture give u from 0.25 to 0.5.
        u0 = static_cast<float>(src->x) / static_cast<float>(tw), v0 = static_cast<float>(src->y) / static_cast<float>(th);
        u1 = static_cast<float>(src->x + src->w) / static_cast<float>(tw), v1 = static_cast<float>(src->y + src->h) / static_cast<float>(th);
    }
    float x0 = rect.x * pixelScale_, y0 = rect.y * pixelScale_, x1 = (rect.x + rect.w) * pixelScale_, y1 = (rect.y + rect.h) * pixelScale_;
    const Vec2 px[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    drawTinted(texture, nullptr, false, px, uv, 4, tint);
}

void RenderContext::fillRect(const ScreenRect& rect, Color color) {
    if (recording_) {
        Call c;
        c.kind = Call::Kind::Fill;
        c.rect = rect;
        c.color = color;
        calls_.push_back(c);
        return;
    }
    if (rect.w <= 0 || rect.h <= 0) return;
    float x0 = rect.x * pixelScale_, y0 = rect.y * pixelScale_, x1 = (rect.x + rect.w) * pixelScale_, y1 = (rect.y + rect.h) * pixelScale_;
    const Vec2 px[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Capped at 1 so that a fill never triggers the additive passes.
    Color c{std::min(color.r, 1.0f), std::min(color.g, 1.0f), std::min(color.b, 1.0f), color.a};
    drawTinted(nullptr, nullptr, false, px, nullptr, 4, c);
}

}  // namespace engine
