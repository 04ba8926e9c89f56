/*
 * Turns a widget's anchors, pivot and size into a rect within a parent rect. layoutIn takes the
 * pivot point from pivotPointIn and hangs the clamped size on it; setLayout only stores the
 * finished rect, scale and canvas that a layout pass hands in.
 */
#include "platform/ui/widget.h"

#include <algorithm>

#include "platform/core/field_codec.h"
#include "platform/ui/canvas.h"

namespace engine {

void Widget::describe(ClassBuilder<Widget>& c) {
    c.field("anchorMin", &Widget::anchorMin);
    c.field("anchorMax", &Widget::anchorMax);
    c.field("pivot", &Widget::pivot);
    c.field("anchoredPosition", &Widget::anchoredPosition);
    c.field("size", &Widget::size);
    c.field("raycastTarget", &Widget::raycastTarget);
}

Vec2 Widget::pivotPointIn(const UiRect& p) const {
    float px = p.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * p.w + anchoredPosition.x;
    float py = p.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * p.h + anchoredPosition.y;
    return {px, py};
}

UiRect Widget::layoutIn(const UiRect& p) const {
    // A span narrower than its negative size gives an empty rect, never a negative one.
    float w = std::max(0.0f, (anchorMax.x - anchorMin.x) * p.w + size.x);
    float h = std::max(0.0f, (anchorMax.y - anchorMin.y) * p.h + size.y);
    // On x, anchors 0 and 1, pivot 0.5 and size -20 in a parent 200 wide at 0 give width 180,
    // pivot point 100 and left edge 10.
    Vec2 at = pivotPointIn(p);
    return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

void Widget::setLayout(const UiRect& canvasRect, Vec2 scale, Canvas* canvas) {
    canvasRect_ = canvasRect;
    scale_ = scale;
    canvas_ = Ref<Canvas>(canvas);
}

}  // namespace engine
