#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class Picture;
class PictureCache;
class SoftwareRasteriser;

// A rectangle in logical screen pixels (1280 x 720, origin top-left, y down).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// How much of a picture drawPictureRect shows (a cooldown wipe, a bar).
enum class FillMethod {
    Full,
    Horizontal,  // a band from the left edge (or the right, fillReverse)
    Vertical,    // a band from the bottom edge (or the top, fillReverse)
    Radial,      // a sector from 12 o'clock, clockwise (or counter-clockwise, fillReverse)
};

struct PictureRectOptions {
    FillMethod fill = FillMethod::Full;
    float fillAmount = 1;  // 0..1, clamped
    bool fillReverse = false;
    bool flipX = false;
    bool flipY = false;
};

// Everything drawn on screen goes through here: the world renderer, widgets
// and text. Coordinates are logical pixels; the context maps them into the
// letterboxed 16:9 area of the output at its pixel scale.
//
// Every quad is one path for rotation, mirroring and tint: SDL_RenderGeometry,
// consecutive quads with the same texture and blend sent as one batch, so
// draw order is exactly call order. On SDL's software renderer the pictures
// and fills go through our SoftwareRasteriser instead (same polygons, same
// order; SDL's software triangles cost ~10x more), texts still through SDL.
// Tints above 1 brighten: vertex colours stop at 1, so the excess is drawn
// again as an additive pass, only for the quads that need it.
//
// Call between beginFrame and endFrame, on the thread that owns the renderer.
class RenderContext {
public:
    // renderer is borrowed; its current target is what the frame draws into.
    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    PictureCache& pictures() { return *pictures_; }

    // Output size in pixels (the window's drawable size); recomputes the
    // letterbox and the pixel scale. Pictures re-rasterise lazily after a
    // change of pixel scale.
    void setOutputSize(int pixelWidth, int pixelHeight);
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Output pixels per logical pixel.
    float pixelScale() const { return pixelScale_; }
    // The letterboxed area, in output pixels.
    ScreenRect viewport() const { return viewport_; }

    // Output pixel (e.g. a mouse position times the window's DPI factor)
    // to logical pixel and back. Points in the bars map outside 0..1280/0..720.
    Vec2 pixelToLogical(Vec2 pixel) const;
    Vec2 logicalToPixel(Vec2 logical) const;

    // Draw pictures and fills into the surface target() returns (the software
    // renderer's own target, read every frame as a window's may be replaced on
    // resize) instead of through SDL geometry. An empty function turns it off.
    // Pictures rasterise again into the storage the path needs.
    void useSoftwareRasteriser(std::function<SDL_Surface*()> target);
    bool softwareRasterising() const { return static_cast<bool>(softTarget_); }

    // Clears the bars to black and the view to clear.
    void beginFrame(Color clear);
    // Sends what is still batched.
    void endFrame();
    void flush();

    // picture space (world units, pivot at the origin, y up) -> logical pixels.
    void drawPicture(const Picture& picture, const Affine2& pictureToLogical, Color tint);
    // The picture's viewBox stretched over rect.
    void drawPictureRect(const Picture& picture, const ScreenRect& rect, Color tint, const PictureRectOptions& options = {});
    // A texture made by the caller at output resolution (text). src null = whole texture.
    void drawTexture(SDL_Texture* texture, const ScreenRect& rect, Color tint, const SDL_Rect* src = nullptr);
    void fillRect(const ScreenRect& rect, Color color);
    // Later draws are clipped to rect (logical pixels); nullopt lifts the clip.
    void setClip(std::optional<ScreenRect> rect);

    // The still layer: with the software rasteriser, what the frame holds so
    // far (the clear and the board's pictures under the units) copied aside
    // and put back in later frames instead of being drawn again.
    // keepLayer copies the view now. restoreLayer, called right after
    // beginFrame, writes it back (the clear is then skipped) and returns true,
    // or false when nothing is kept or what it was made with changed: the
    // output size, the clear colour, the pixel scale, the rasters of a
    // picture drawn into it.
    void keepLayer();
    bool restoreLayer();
    void dropLayer();
    bool layerKept() const { return kept_ != nullptr; }

    // Recording, so that a frame that would look like the last one drawn is
    // not drawn at all (an idle menu, a paused battle: no redraw, no present).
    // Between beginRecording and endRecording every call above, from
    // beginFrame to endFrame, is kept instead of carried out (pictures are
    // not even looked up). endRecording returns true when the calls equal
    // those of the last frame replayed and nothing was marked changed;
    // replay() then carries them out, or the caller leaves the screen as it is.
    void beginRecording();
    bool endRecording();
    void replay();
    bool recording() const { return recording_; }
    // Something drawn this frame looks different although its calls are the
    // same (a texture made again with new content): the frame must be drawn.
    void markChanged() { changed_ = true; }

    // Counters of the current frame, for benchmarks and tests.
    struct Stats {
        int batches = 0;  // SDL_RenderGeometry calls
        int quads = 0;    // quads submitted, additive passes included
        int additiveQuads = 0;
        bool layerRestored = false;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Batch;  // vertices waiting for one SDL_RenderGeometry call
    // corners: a convex polygon in viewport pixels. surface: the picture's
    // pixels for the software path (null for caller textures and fills).
    void drawTinted(SDL_Texture* texture, const SDL_Surface* surface, bool opaque, const Vec2* pixels, const Vec2* uv, int corners, Color tint);
    void rasterise(const SDL_Surface* surface, bool opaque, const Vec2* pixels, const Vec2* uv, int corners, Color tint);
    // Runs what SDL has queued, before writing into its target ourselves.
    void syncSdl();
    // The frame's clear, sent to SDL when the first drawing needs it.
    void applyClear();
    struct KeptLayer;
    struct Call;
    bool layerUsable() const;
    void restoreLayerNow();
    // A picture drawn this frame, for the kept layer's check.
    void notePicture(const Picture& picture);

    SDL_Renderer* renderer_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<Batch> batch_;
    std::unique_ptr<SoftwareRasteriser> soft_;
    std::function<SDL_Surface*()> softTarget_;
    bool sdlPending_ = false;  // SDL has drawing queued
    int outputWidth_ = 1280;
    int outputHeight_ = 720;
    float pixelScale_ = 1;
    ScreenRect viewport_{0, 0, 1280, 720};
    std::optional<ScreenRect> clip_;
    Stats stats_;
    Color frameClear_;
    bool clearPending_ = false;
    std::unique_ptr<KeptLayer> kept_;
    bool recording_ = false;
    bool changed_ = false;
    std::vector<Call> calls_, drawnCalls_;
    // Pictures drawn since beginFrame (serial, raster stamp when drawn).
    std::vector<std::pair<uint64_t, uint64_t>> framePictures_;
};

}  // namespace engine
