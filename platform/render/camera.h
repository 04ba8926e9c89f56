#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Scene;

// The sky behind the world when nothing else is set.
constexpr Color kDefaultBackground{0.53f, 0.75f, 0.92f, 1};

// An orthographic view of the world onto the 1280 x 720 logical screen,
// centred on its object's position plus the shake offset. The camera does not
// rotate or scale with its object. World y points up, screen y down.
class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    static void describe(ClassBuilder<Camera>& c);

    // World units from the centre to the top edge (6: the view is 12 tall).
    float halfHeight = 6;
    // Added to the centre; included in the conversions, so the pointer maps
    // to what is drawn under it during a shake.
    Vec2 shake;
    // The colour behind the world.
    Color background = kDefaultBackground;

    // The first enabled camera on an active object of the scene (creation
    // order), or null.
    static Camera* main();
    static Camera* mainIn(const Scene& scene);

    Vec2 center() const;
    float pixelsPerUnit() const { return pixelsPerUnit(halfHeight); }
    Vec2 screenToWorld(Vec2 logicalPixel) const { return screenToWorld(logicalPixel, center(), halfHeight); }
    Vec2 worldToScreen(Vec2 world) const { return worldToScreen(world, center(), halfHeight); }
    Affine2 worldToScreenTransform() const { return worldToScreenTransform(center(), halfHeight); }

    // The same for a view given by centre and half height (no camera in the scene).
    static float pixelsPerUnit(float halfHeight);
    static Vec2 screenToWorld(Vec2 logicalPixel, Vec2 center, float halfHeight);
    static Vec2 worldToScreen(Vec2 world, Vec2 center, float halfHeight);
    static Affine2 worldToScreenTransform(Vec2 center, float halfHeight);
};

}  // namespace engine
