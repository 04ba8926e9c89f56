#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

// Position, scale and rotation about z, relative to the parent. World values
// are derived on request from the parent chain (scenes are shallow).
class Transform {
public:
    explicit Transform(GameObject& owner)
        : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) {
        if (same(p, localPosition_)) return;
        localPosition_ = p;
        moved();
    }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) {
        if (same(s, localScale_)) return;
        localScale_ = s;
        moved();
    }
    // Degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (same(degrees, localRotation_)) return;
        localRotation_ = degrees;
        moved();
    }
    // Depth only orders drawing; it is not part of the 2D world.
    float localZ() const { return localZ_; }
    void setLocalZ(float z) { localZ_ = z; }

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float degrees);
    // Product of the scales up the chain (sign carries mirroring).
    Vec2 lossyScale() const;

    void translate(Vec2 delta) {
        localPosition_ += delta;
        moved();
    }
    // Moves by a world-space delta whatever the parent's transform.
    void translateWorld(Vec2 delta) { setPosition(position() + delta); }

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the local values (as a template child is built).
    void setParent(Transform* parent);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(const char* path) const;

    // Moves on whenever any transform's position, scale, rotation or parent
    // changes: a cache of world positions built at one value holds while it stays.
    static uint64_t motionEpoch() { return motionEpoch_; }
    // The epoch of the last change of this transform or any above it: this
    // transform's world values are those of any time since.
    uint64_t chainVersion() const {
        uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v = v > p->version_ ? v : p->version_;
        return v;
    }

private:
    void moved() { version_ = ++motionEpoch_; }
    // Bit for bit, so a set that changes nothing (a unit turning its scale
    // after its heading every frame) is no change, while -0 and NaN still are.
    static bool same(float a, float b) { return __builtin_bit_cast(uint32_t, a) == __builtin_bit_cast(uint32_t, b); }
    static bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
    static inline uint64_t motionEpoch_ = 1;
    uint64_t version_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_;
    Vec2 localScale_{1, 1};
    float localRotation_ = 0;
    float localZ_ = 0;
};

}  // namespace engine
