/*
 * Finds the scene's camera and converts between world units and logical screen pixels. All
 * conversions take their scale from pixelsPerUnit, so they stay consistent with each other.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace engine {
namespace {
constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
}  // namespace

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("halfHeight", &Camera::halfHeight);
    c.field("shake", &Camera::shake);
    c.field("background", &Camera::background);
}

Camera* Camera::main() {
    Scene* s = Scene::current();
    return s ? mainIn(*s) : nullptr;
}

Camera* Camera::mainIn(const Scene& scene) {
    for (const auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        for (const auto& comp : obj->components())
            if (comp->enabled())
                if (auto* cam = dynamic_cast<Camera*>(comp.get())) return cam;
    }
    return nullptr;
}

Vec2 Camera::center() const {
    return transform().position() + shake;
}

// A zero or negative half height would divide by zero: keep a sane minimum.
float Camera::pixelsPerUnit(float halfHeight) {
    // A half height of 6 gives 720 / 12 = 60 pixels per unit.
    return kScreenH / (2.0f * std::max(halfHeight, 1e-3f));
}

Vec2 Camera::screenToWorld(Vec2 p, Vec2 center, float halfHeight) {
    float ppu = pixelsPerUnit(halfHeight);
    // At 60 pixels per unit and centre (0, 0), pixel (760, 300) is world (2, 1). The y terms are
    // swapped because screen y runs down.
    return {center.x + (p.x - kScreenW / 2) / ppu, center.y + (kScreenH / 2 - p.y) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w, Vec2 center, float halfHeight) {
    float ppu = pixelsPerUnit(halfHeight);
    return {kScreenW / 2 + (w.x - center.x) * ppu, kScreenH / 2 - (w.y - center.y) * ppu};
}

Affine2 Camera::worldToScreenTransform(Vec2 center, float halfHeight) {
    float ppu = pixelsPerUnit(halfHeight);
    // Must match worldToScreen: at 60 pixels per unit and centre (2, 1) the offsets are 520 and
    // 420, so world (2, 1) lands on (640, 360).
    return {ppu, 0, 0, -ppu, kScreenW / 2 - center.x * ppu, kScreenH / 2 + center.y * ppu};
}

}  // namespace engine
