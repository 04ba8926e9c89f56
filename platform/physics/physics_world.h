#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/layer_matrix.h"

class b2DynamicTree;

namespace engine {

class BoxVolume;
class Scene;

// Trigger volumes of one scene. Box2D's dynamic tree finds candidate pairs;
// the boxes themselves are tested here (oriented boxes, strict overlap, so
// boxes that only touch or lie 0.02 apart do not meet). After each step the
// set of overlapping pairs is compared with the previous one: pairs that
// ended are delivered as exits, then new ones as enters, each group in a
// fixed order (by the volumes' creation serials), to the components of both
// objects, the older volume's object first. A volume whose object was
// destroyed is dropped silently: nobody gets an exit for it. A volume that is
// disabled (component or object) ends its pairs with exits; a component
// switched off and on again before the next step gets those exits and then
// enters for everything it still overlaps.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    LayerMatrix& layers() { return layers_; }
    // Brings the boxes in line with their objects, finds pairs, delivers events.
    void step(float dt);

    // Every enabled volume under the point, oldest (lowest serial) first.
    std::vector<BoxVolume*> overlapPoint(Vec2 p);
    // Number of volume pairs currently overlapping (tests, debugging).
    size_t overlapCount() const { return pairs_.size(); }
    size_t volumeCount() const { return volumes_.size(); }

    // Called by BoxVolume.
    void add(BoxVolume& v);
    void remove(BoxVolume& v);
    void forget(BoxVolume& v);  // its object was destroyed: drop its pairs silently
    // Switched off or on: leaves or rejoins the world now, not at the next step.
    void refresh(BoxVolume& v) { sync(v); }

private:
    struct PairState {
        BoxVolume* a;  // lower serial
        BoxVolume* b;
        uint32_t stamp;
    };
    struct Event {
        uint64_t key;
        BoxVolume* a;
        BoxVolume* b;
    };
    void sync(BoxVolume& v);
    bool meets(const BoxVolume& a, const BoxVolume& b) const;
    void findPairs(std::vector<Event>& enters);
    void erasePair(uint64_t key);
    void deliver(const Event& e, bool enter);
    static uint64_t pairKey(const BoxVolume* a, const BoxVolume* b);

    Scene& scene_;
    LayerMatrix layers_;
    // One broadphase tree per layer: a query visits only the layers that meet
    // its own, so crowds of one camp never cost each other anything.
    std::array<std::unique_ptr<b2DynamicTree>, 32> trees_;
    b2DynamicTree& tree(int layer);
    std::vector<BoxVolume*> volumes_;  // creation order
    std::unordered_map<uint64_t, PairState> pairs_;
    std::vector<Event> pendingExits_;  // from volumes disabled since the last step
    uint64_t nextSerial_ = 1;
    uint32_t stamp_ = 0;
};

}  // namespace engine
