#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class UiPainter;

// The rect of a widget object, laid out inside its parent's rect.
//
// Coordinates are canvas pixels, origin top-left, y down. The parent rect P is
// the nearest ancestor widget's rect, or the canvas (1280 x 720 for a screen
// canvas); objects without a widget pass their parent's rect through.
//
//   anchorMin, anchorMax  points of P in 0..1 (0,0 = P's top-left corner)
//   pivot                 point of the widget itself in 0..1 (0.5,0.5 = centre)
//   anchoredPosition      pixels from the anchor point to the pivot (y down)
//   size                  the widget's size where its anchors meet; where they
//                         are apart, what is added to the span between them
//                         (0 = exactly the span, -20 = a 10 px margin each side)
//
// Per axis:  span = (anchorMax - anchorMin) * P.size
//            width = span + size
//            pivotPoint = P.origin + (anchorMin + (anchorMax - anchorMin) * pivot) * P.size + anchoredPosition
//            left = pivotPoint - pivot * width
//
// The object's local scale then scales the widget and its children about the
// pivot (negative mirrors); its position and rotation are not used.
// A widget is shown while its object is active in the hierarchy (and the
// component enabled); later siblings draw on top of earlier ones. Use one
// widget component per object: the first one holds the object's rect.
class Widget : public Component {
    ENGINE_COMPONENT(Widget, Component)
public:
    static void describe(ClassBuilder<Widget>& c);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};
    // Whether the pointer can hit it (and so be blocked from the world). Plain
    // rects are containers and let the pointer through; pictures and texts
    // default to catching it.
    bool raycastTarget = false;

    // This widget's rect inside the parent rect, before its scale.
    UiRect layoutIn(const UiRect& parent) const;
    Vec2 pivotPointIn(const UiRect& parent) const;

    // Results of the last layout pass (UiSystem), in canvas pixels. For a
    // screen canvas those are logical screen pixels.
    const UiRect& canvasRect() const { return canvasRect_; }
    // -1 on an axis the widget is mirrored along.
    Vec2 mirror() const { return {scale_.x < 0 ? -1.0f : 1.0f, scale_.y < 0 ? -1.0f : 1.0f}; }
    // The product of the local scales from the canvas down (sign mirrors);
    // text uses it to rasterise at its real size.
    Vec2 layoutScale() const { return scale_; }
    Canvas* canvas() const { return canvas_.get(); }
    bool laidOut() const { return canvas_.get() != nullptr; }
    // Set by the layout pass.
    void setLayout(const UiRect& canvasRect, Vec2 scale, Canvas* canvas);

    // Draws the widget at its laid-out rect; plain rects draw nothing.
    virtual void draw(UiPainter& /*painter*/) const {}

private:
    UiRect canvasRect_;
    Vec2 scale_{1, 1};
    Ref<Canvas> canvas_;
};

}  // namespace engine
