#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Scene;

// The root of a widget tree. A screen canvas is the logical screen (1280 x 720
// pixels, origin top-left, y down; the window letterboxes it) whatever its
// object's transform. A world canvas is a rect of `size` canvas pixels placed
// in the world by its object's transform (position, rotation, scale and
// parent), `pixelsPerUnit` canvas pixels to a world unit, `pivot` on the
// object's position: health bars and damage numbers that ride on units. World
// canvases are drawn over the world and under screen canvases, and never take
// the pointer.
//
// Canvases draw in ascending sortOrder (equal orders in creation order); the
// pointer tries screen canvases from the top one down.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    static void describe(ClassBuilder<Canvas>& c);

    enum class Space { Screen = 0,
                       World = 1 };

    Space space = Space::Screen;
    int sortOrder = 0;
    // World canvases only. At the default 60, one canvas pixel is one logical
    // screen pixel under the default camera (12 world units over 720 pixels).
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 60;

    // The rect its top-level widgets lay out in, in canvas pixels.
    UiRect rect() const;
    // A world canvas's pixel (y down) as a world point (y up).
    Vec2 canvasToWorld(Vec2 canvasPixel) const;
    bool isWorld() const { return space == Space::World; }

    void awake() override;

    // Live, active canvases of a scene in drawing order.
    static std::vector<Canvas*> inScene(const Scene& scene);

private:
    uint64_t serial_ = 0;
};

}  // namespace engine
