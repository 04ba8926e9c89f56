#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;

// An axis-aligned (before rotation) box used only for overlaps: trigger enter
// and exit, and point queries. Size and offset are in the object's local units
// and scale with it; they may change at run time. Static volumes (board
// pieces) never move and never meet each other.
class BoxVolume : public Component {
    ENGINE_COMPONENT(BoxVolume, Component)
public:
    static void describe(ClassBuilder<BoxVolume>& c);

    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isStatic = false;

    void setSize(Vec2 s) { size = s; }
    void setOffset(Vec2 o) { offset = o; }
    // World-space centre and half extents (ignoring rotation), for debug drawing.
    Vec2 worldCenter() const;
    Vec2 worldHalfExtents() const;
    bool containsPoint(Vec2 worldPoint) const;
    // Creation serial: the order of point-query results.
    uint64_t serial() const { return serial_; }

    ~BoxVolume() override;
    void awake() override;
    void onObjectChanged(ObjectChange what) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    uint64_t serial_ = 0;
    // What the fixture was built from; a difference rebuilds it before the next step.
    Vec2 builtSize_{-1, -1};
    Vec2 builtOffset_{0, 0};
    Vec2 builtScale_{0, 0};
    int builtLayer_ = -1;
    bool dead_ = false;
    // Keys of the pairs this volume is in, so a destroy drops them without a scan.
    std::vector<uint64_t> pairKeys_;
};

}  // namespace engine
