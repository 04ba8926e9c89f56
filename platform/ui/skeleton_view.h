#pragma once

#include "platform/core/math.h"
#include "platform/ui/widget.h"

namespace engine {

class SkeletonAnimation;
class SkeletonData;

// Shows the SkeletonAnimation on its own object inside the widget's rect, on
// a screen (a catalogue page, a portrait), instead of in the world. The
// skeleton still advances with the scene. Its scale is set once per skeleton
// from the visible pose when first drawn: that pose's bounds take `fill` of
// the rect, so an attack that reaches out stays inside what is left. They are
// centred across; down the rect they are centred too, or with footY above 0
// the skeleton's origin (its feet) stands at that part of the rect's height.
class SkeletonView : public Widget {
    ENGINE_COMPONENT(SkeletonView, Widget)
public:
    static void describe(ClassBuilder<SkeletonView>& c);

    float fill = 0.8f;           // part of the rect the first pose may take, 0..1
    float maxPixelsPerUnit = 0;  // caps the scale (0: none), so a tiny kind is not blown up
    bool mirror = false;         // faces the other way (zombies walk left)
    float footY = 0;             // 0..1 down the rect; 0 centres the pose instead

    // Picture space of the skeleton (world units, y up) -> canvas pixels, as
    // last drawn; identity before the first draw.
    const Affine2& skeletonToCanvas() const { return placed_; }

    void awake() override;
    void draw(UiPainter& painter) const override;

private:
    SkeletonAnimation* skeleton() const;
    void place(const SkeletonAnimation& s) const;

    mutable const SkeletonData* measured_ = nullptr;
    mutable Vec2 centre_{0, 0};
    mutable Vec2 boundsSize_{0, 0};
    mutable float top_ = 0;  // highest point of the pose above its origin
    mutable Affine2 placed_;
};

}  // namespace engine
