#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/layer_matrix.h"

class b2World;

namespace engine {

class BoxVolume;
class Scene;

// Trigger volumes of one scene on Box2D. Box2D's callbacks only record; after
// each step an overlap count per volume pair turns the records into enter and
// exit events, delivered to the components of both volumes' objects (the
// lower-serial volume's object first). A volume whose object was destroyed is
// dropped silently: nobody gets an exit for it.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    LayerMatrix& layers() { return layers_; }
    // Brings bodies in line with their objects, steps, delivers events.
    void step(float dt);

    // Every enabled volume under the point, oldest (lowest serial) first.
    std::vector<BoxVolume*> overlapPoint(Vec2 p) const;
    // Number of volume pairs currently overlapping (tests, debugging).
    size_t overlapCount() const;
    size_t volumeCount() const { return volumes_.size(); }

    // Called by BoxVolume.
    void add(BoxVolume& v);
    void remove(BoxVolume& v);
    void forget(BoxVolume& v);  // its object was destroyed: drop its pairs silently

private:
    class Listener;
    class Filter;
    struct Record {
        BoxVolume* a;
        BoxVolume* b;
        int delta;
    };
    void sync(BoxVolume& v);
    void rebuildFixture(BoxVolume& v, Vec2 scale);
    void record(BoxVolume* a, BoxVolume* b, int delta);
    void deliver();
    static uint64_t pairKey(const BoxVolume* a, const BoxVolume* b);
    void erasePair(uint64_t key);

    Scene& scene_;
    LayerMatrix layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<BoxVolume*> volumes_;  // creation order
    std::vector<Record> records_;
    struct PairState {
        BoxVolume* a;
        BoxVolume* b;
        int count;
    };
    std::unordered_map<uint64_t, PairState> pairs_;
    std::unordered_map<uint64_t, size_t> touchedIndex_;  // scratch of deliver()
    uint64_t nextSerial_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
