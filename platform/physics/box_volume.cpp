#include "platform/physics/box_volume.h"

#include <cmath>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace engine {

void BoxVolume::describe(ClassBuilder<BoxVolume>& c) {
    c.field("size", &BoxVolume::size);
    c.field("offset", &BoxVolume::offset);
    c.field("isStatic", &BoxVolume::isStatic);
}

BoxVolume::~BoxVolume() {
    if (world_) world_->remove(*this);
}

void BoxVolume::awake() { scene().physics().add(*this); }

void BoxVolume::onObjectChanged(ObjectChange what) {
    if (what == ObjectChange::Destroyed && world_) world_->forget(*this);
}

Vec2 BoxVolume::worldCenter() const {
    Vec2 s = transform().lossyScale();
    return transform().position() + Vec2(offset.x * s.x, offset.y * s.y);
}

Vec2 BoxVolume::worldHalfExtents() const {
    Vec2 s = transform().lossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
}

bool BoxVolume::containsPoint(Vec2 p) const {
    Vec2 c = worldCenter(), h = worldHalfExtents();
    return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y;
}

}  // namespace engine
