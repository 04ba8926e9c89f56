#pragma once

#include "platform/core/math.h"
#include "platform/render/render_context.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class Picture;
class Text;
class Widget;

// What widgets draw through. Rects are canvas pixels of the canvas being
// drawn (set by beginCanvas); the painter maps them to the screen. The real one
// draws through the RenderContext; tests record the calls.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void beginCanvas(const Canvas& /*canvas*/) {}
    virtual void drawPicture(const Widget& w, const Picture& picture, const UiRect& rect, Color tint, const PictureRectOptions& options) = 0;
    // picture space (world units, pivot at the origin, y up) -> canvas pixels.
    virtual void drawPictureTransformed(const Widget& w, const Picture& picture, const Affine2& pictureToCanvas, Color tint) = 0;
    virtual void fillRect(const Widget& w, const UiRect& rect, Color color, const PictureRectOptions& options) = 0;
    virtual void drawText(const Text& text, const UiRect& rect) = 0;
};

}  // namespace engine
