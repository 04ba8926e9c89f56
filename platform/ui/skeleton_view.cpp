/*
 * Draws a skeleton inside a widget's rect. Each draw calls place, which measures the pose if the
 * skeleton data is new and then computes the matrix from skeleton units to canvas pixels; the
 * visible slots are then drawn through that matrix. The measurements and the matrix are mutable
 * because draw is const.
 */
#include "platform/ui/skeleton_view.h"

#include <algorithm>
#include <limits>

#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/data/data_index.h"
#include "platform/render/picture.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_painter.h"

namespace engine {

namespace {

// Null when there is no current index or no such picture; both callers skip the slot then.
const Picture* findPicture(std::string_view name) {
    DataIndex* index = DataIndex::current();
    return index ? index->find<Picture>(name) : nullptr;
}

}  // namespace

void SkeletonView::describe(ClassBuilder<SkeletonView>& c) {
    c.field("fill", &SkeletonView::fill);
    c.field("maxPixelsPerUnit", &SkeletonView::maxPixelsPerUnit);
    c.field("mirror", &SkeletonView::mirror);
    c.field("footY", &SkeletonView::footY);
}

SkeletonAnimation* SkeletonView::skeleton() const {
    return const_cast<GameObject&>(gameObject()).getComponent<SkeletonAnimation>();
}

// Without this the skeleton would be drawn in the world as well as in the rect.
void SkeletonView::awake() {
    if (SkeletonAnimation* s = skeleton()) s->drawnInWorld = false;
}

void SkeletonView::place(const SkeletonAnimation& s) const {
    // Only the bounds are kept per skeleton data; the placement below is redone on each draw, so
    // it follows a rect that moves or resizes.
    if (measured_ != s.data()) {
        measured_ = s.data();
        // The bounds start inside out so that the first corner sets them. If no picture is found
        // they stay so, collapse to zero below, and the scale becomes 0.
        Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 hi{-lo.x, -lo.y};
        s.forEachVisibleSlot(Affine2{}, [&](const SlotDraw& d) {
            const Picture* p = findPicture(d.picture);
            if (!p) return;
            const Vec2 m = p->worldMin(), z = p->worldSize();
            // All four corners are needed, since a slot's transform may rotate its picture.
            for (Vec2 corner : {m, Vec2{m.x + z.x, m.y}, Vec2{m.x, m.y + z.y}, Vec2{m.x + z.x, m.y + z.y}}) {
                const Vec2 w = d.world.apply(corner);
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
            }
        });
        if (hi.x < lo.x) lo = hi = {0, 0};
        centre_ = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        boundsSize_ = {hi.x - lo.x, hi.y - lo.y};
        top_ = hi.y;
    }
    const UiRect& r = canvasRect();
    const bool standing = footY > 0 && top_ > 0;
    const float height = standing ? top_ : boundsSize_.y, room = standing ? std::min(footY, 1.0f) * r.h : r.h;
    float scale = 0;
    // The tighter direction decides: bounds of 2 by 4 in a rect of 200 by 200 with fill 0.8 give
    // 0.8 * min(100, 50) = 40 pixels per unit.
    if (boundsSize_.x > 0 && height > 0) scale = std::clamp(fill, 0.0f, 1.0f) * std::min(r.w / boundsSize_.x, room / height);
    if (maxPixelsPerUnit > 0) scale = std::min(scale, maxPixelsPerUnit);
    const float sx = mirror ? -scale : scale;
    // y down on the canvas: the skeleton's up is the rect's minus y.
    const float originY = standing ? r.y + std::min(footY, 1.0f) * r.h : r.y + r.h / 2 + scale * centre_.y;
    // Subtracting sx * centre_.x, sign included, keeps a mirrored pose centred across the rect.
    placed_ = Affine2{sx, 0, 0, -scale, r.x + r.w / 2 - sx * centre_.x, originY};
}

void SkeletonView::draw(UiPainter& painter) const {
    const SkeletonAnimation* s = skeleton();
    // place relies on data being set: measured_ starts as null, so null data would pass for
    // already measured.
    if (!s || !s->data() || !s->enabled()) return;
    place(*s);
    const Color tint = tintedColor(*this, Color{1, 1, 1, 1});
    s->forEachVisibleSlot(placed_, [&](const SlotDraw& d) {
        if (const Picture* p = findPicture(d.picture)) painter.drawPictureTransformed(*this, *p, d.world, Color{tint.r * d.color.r, tint.g * d.color.g, tint.b * d.color.b, tint.a * d.color.a});
    });
}

}  // namespace engine
