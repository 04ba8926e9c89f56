/*
 * Ties a box to the scene's PhysicsWorld from awake to destruction, passing on changes while
 * world_ is set, and computes its world-space shape from the current transform.
 */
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

// A box of no size (or turned inside out) never overlaps anything.
void BoxVolume::checkFields(std::vector<FieldProblem>& problems) const {
    // Written as a negated test so that NaN, which fails every comparison, is reported as well.
    if (!(size.x > 0 && size.y > 0)) problems.push_back({"size", "must be positive in both directions, got [" + std::to_string(size.x) + ", " + std::to_string(size.y) + "]"});
}

BoxVolume::~BoxVolume() {
    if (world_) world_->remove(*this);
}

void BoxVolume::awake() {
    scene().physics().add(*this);
}

void BoxVolume::onObjectChanged(ObjectChange what) {
    if (!world_) return;
    if (what == ObjectChange::Destroyed)
        world_->forget(*this);
    else if (what == ObjectChange::Active)
        world_->refresh(*this);
}

void BoxVolume::onEnabledChanged() {
    if (world_) world_->refresh(*this);
}

Vec2 BoxVolume::worldCenter() const {
    return transform().transformPoint(offset);
}

// fabs keeps a mirrored box valid: size 3 at scale -2 gives a half extent of 3.
Vec2 BoxVolume::worldHalfExtents() const {
    Vec2 s = transform().lossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
}

float BoxVolume::worldRotation() const {
    return transform().rotation();
}

// Turns the offset from the centre back into the box's own axes; edges count as inside. With half
// extents (2, 1) turned 90 degrees, offset (0, 1.5) becomes (1.5, 0) and is inside.
bool BoxVolume::containsPoint(Vec2 p) const {
    Vec2 d = p - worldCenter(), h = worldHalfExtents();
    float r = worldRotation() * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return std::fabs(d.x * c + d.y * s) <= h.x && std::fabs(-d.x * s + d.y * c) <= h.y;
}

}  // namespace engine
