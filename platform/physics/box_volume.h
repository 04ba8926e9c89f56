#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class PhysicsWorld;

// A box used only for overlaps: trigger enter and exit, and point queries.
// Size and offset are in the object's local units and follow its transform
// (scale, rotation, parents); they may change at run time. Static volumes
// (board pieces) are never the moving side of a pair: two static volumes
// never meet.
class BoxVolume : public Component {
    ENGINE_COMPONENT(BoxVolume, Component)
public:
    static void describe(ClassBuilder<BoxVolume>& c);
    void checkFields(std::vector<FieldProblem>& problems) const override;

    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isStatic = false;

    void setSize(Vec2 s) { size = s; }
    void setOffset(Vec2 o) { offset = o; }
    // World-space box as of now (not the last physics step).
    Vec2 worldCenter() const;
    Vec2 worldHalfExtents() const;  // along the box's own axes
    float worldRotation() const;
    bool containsPoint(Vec2 worldPoint) const;
    // Creation serial: the order of point-query results and of event delivery.
    uint64_t serial() const { return serial_; }

    ~BoxVolume() override;
    void awake() override;
    void onObjectChanged(ObjectChange what) override;
    // Switching a volume (or its object) off takes it out of the world at
    // once and switching it on puts it back, so off and on within one step
    // still ends its pairs and reports every volume it overlaps as entering
    // again.
    void onEnabledChanged() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;
    int proxy_ = -1;       // broadphase proxy while enabled
    int proxyLayer_ = -1;  // the layer tree the proxy is in
    // The box as of the last sync, in world space.
    Vec2 center_;
    Vec2 half_;
    Vec2 axisX_{1, 0};
    Vec2 axisY_{0, 1};
    bool rotated_ = false;
    bool dead_ = false;
    // Changed since the last step (moved, resized, re-enabled, new layer):
    // only such volumes look for pairs; the pairs of two unchanged ones stand.
    bool moved_ = true;
    int layer_ = -1;
    // What the last sync was made of: the transform chain's version, whether
    // the volume was on, its size and offset, and whether it wanted a proxy.
    uint64_t syncedVersion_ = UINT64_MAX;  // none yet
    bool syncedOn_ = false;
    bool syncedWanted_ = false;
    Vec2 syncedSize_{-1, -1};
    Vec2 syncedOffset_;
    // Pairs this volume is in (key and the pair's stamp, which lives in the
    // world's map: its nodes never move), so finding a known pair or dropping
    // a destroyed volume's pairs needs no search of the whole map.
    struct PairLink {
        uint64_t key;
        uint32_t* stamp;
    };
    std::vector<PairLink> pairLinks_;
};

}  // namespace engine
