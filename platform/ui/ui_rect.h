#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace engine {

// A rectangle in canvas pixels: origin top-left, y down (the logical screen's
// convention, so a screen canvas's pixels are the pointer's pixels).
struct UiRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included, so a point on the border of two widgets hits the top one.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
};

// Widget space to canvas space: a scale (negative mirrors) and an offset.
// Widgets take their transform's local scale about their pivot; rotation is not
// part of widget layout.
struct UiXform {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // The mapped rect, normalised to a positive size; mirroring is reported by
    // the sign of scale.
    UiRect apply(const UiRect& r) const {
        Vec2 a = apply(Vec2(r.x, r.y)), b = apply(Vec2(r.right(), r.bottom()));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // (*this) after inner: inner first, then this.
    UiXform operator*(const UiXform& inner) const { return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, apply(inner.offset)}; }
    // Scaling by s about point c.
    static UiXform scaleAbout(Vec2 c, Vec2 s) { return {s, {c.x - c.x * s.x, c.y - c.y * s.y}}; }
};

}  // namespace engine
