/*
 * Keeps a number in a range and shows it with a fill and a handle. A press or drag goes through
 * valueAt to setValue, which limits the value, moves the two widgets with showValue and then fires
 * the event. showValue works from normalizedValue, the share of the way from minValue to maxValue,
 * and runs again on each update.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/ui/event_binding_codec.h"
#include "platform/ui/widget.h"

namespace engine {

void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
    c.field("value", &Slider::value);
    c.field("wholeNumbers", &Slider::wholeNumbers);
    c.field("direction", &Slider::direction);
    c.field("fill", &Slider::fill);
    c.field("handle", &Slider::handle);
    c.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp unchanged.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works for a descending range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The value is stored and shown before the event, so a handler that reads the slider sees the new
// state. Setting the present value again does nothing.
void Slider::setValue(float v, bool notify) {
    v = clampValue(v);
    if (v == value) return;
    value = v;
    showValue();
    if (notify) fireAll(onValueChanged, MethodArg(value));
}

void Slider::setNormalizedValue(float t, bool notify) {
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    setValue(minValue + (maxValue - minValue) * t, notify);
}

// Without a widget or a track length there is nothing to measure against, so the current value is
// returned.
float Slider::valueAt(Vec2 p) const {
    Widget* w = widget();
    if (!w) return value;
    const UiRect& r = w->canvasRect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontal ? r.w : r.h;
    if (len <= 0) return value;
    float t = horizontal ? (p.x - r.x) / len : (p.y - r.y) / len;
    // Canvas y points down, so "bottom to top" counts from the bottom edge.
    bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    // A mirrored slider runs the other way on screen.
    if ((horizontal ? w->mirror().x : w->mirror().y) < 0) reversed = !reversed;
    // Right to left on a track from x = 100, 200 wide, a press at 150 gives 0.25, turned into
    // 0.75; a range of 0 to 10 yields 7.5.
    if (reversed) t = 1 - t;
    t = std::clamp(t, 0.0f, 1.0f);
    return clampValue(minValue + (maxValue - minValue) * t);
}

// Brings a loaded value into range without firing the event.
void Slider::awake() {
    value = clampValue(value);
    showValue();
}

// A value written straight to the field skips setValue; the widgets catch up here.
void Slider::update() {
    showValue();
}

void Slider::showValue() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    // The fill grows from the start of the track; the handle sits at the value.
    if (Widget* f = fill.get()) {
        if (horizontal) {
            if (reversed)
                f->anchorMin.x = 1 - t, f->anchorMax.x = 1;
            else
                f->anchorMin.x = 0, f->anchorMax.x = t;
        } else {
            // Anchor 1 is the bottom edge, so at a quarter, bottom to top, the fill spans 0.75 to
            // 1.
            if (reversed)
                f->anchorMin.y = 1 - t, f->anchorMax.y = 1;
            else
                f->anchorMin.y = 0, f->anchorMax.y = t;
        }
    }
    if (Widget* h = handle.get()) {
        float at = reversed ? 1 - t : t;
        if (horizontal)
            h->anchorMin.x = h->anchorMax.x = at;
        else
            h->anchorMin.y = h->anchorMax.y = at;
    }
}

void Slider::pointerDown(const UiPointerEvent& e) {
    if (acceptsPointer()) setValue(valueAt(e.position));
}

void Slider::pointerDrag(const UiPointerEvent& e) {
    if (acceptsPointer()) setValue(valueAt(e.position));
}

}  // namespace engine
