#pragma once

#include "platform/core/math.h"
#include "platform/ui/text_texture_cache.h"
#include "platform/ui/ui_painter.h"

namespace engine {

class RenderContext;

// Draws widgets through the RenderContext. Screen canvases map one canvas
// pixel to one logical pixel; world canvases go canvas pixel -> world (the
// canvas's transform) -> logical screen (the camera), as axis-aligned rects
// (a rotated world canvas draws unrotated).
class ScreenPainter : public UiPainter {
public:
    explicit ScreenPainter(RenderContext& context);

    RenderContext& context() const { return context_; }
    // The camera view world canvases are seen through.
    void setWorldToScreen(const Affine2& worldToScreen) { worldToScreen_ = worldToScreen; }
    // Call once per drawn frame, after the widgets.
    void endFrame() { text_.endFrame(); }
    const TextTextureCache& textCache() const { return text_; }

    void beginCanvas(const Canvas& canvas) override;
    void drawPicture(const Widget& w, const Picture& picture, const UiRect& rect, Color tint, const PictureRectOptions& options) override;
    void drawPictureTransformed(const Widget& w, const Picture& picture, const Affine2& pictureToCanvas, Color tint) override;
    void fillRect(const Widget& w, const UiRect& rect, Color color, const PictureRectOptions& options) override;
    void drawText(const Text& text, const UiRect& rect) override;

private:
    // The rect on the logical screen; flips report a mirroring mapping.
    ScreenRect toScreen(const UiRect& r, bool& flipX, bool& flipY) const;
    PictureRectOptions screenOptions(PictureRectOptions o, bool flipX, bool flipY) const;

    RenderContext& context_;
    TextTextureCache text_;
    const Canvas* canvas_ = nullptr;
    Affine2 worldToScreen_;
    // Logical pixels per canvas pixel of the current canvas.
    float canvasScale_ = 1;
};

}  // namespace engine
