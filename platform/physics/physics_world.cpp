/*
 * Finds which trigger boxes overlap and tells the components on both objects when a pair begins or
 * ends. A step runs in a fixed order: sync copies transforms into boxes and sets moved_ on those
 * that changed, findPairs queries the trees for the moved ones alone, pairs not found again become
 * exits, and deliver makes the calls. A pair counts as found when its stamp equals stamp_. The
 * pair map and the links in the volumes describe the same pairs, so both must change together.
 */
#include "platform/physics/physics_world.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"

namespace engine {
namespace {

GameObject* rootOf(GameObject& o) {
    Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return &t->gameObject();
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects the half extents onto x and y to get the upright box around a turned one. With h (2, 1)
// turned by 90 degrees, ax is (0, 1) and ay is (-1, 0), so ex is 1 and ey is 2.
b2AABB boundsOf(Vec2 c, Vec2 h, Vec2 ax, Vec2 ay) {
    float ex = std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y;
    float ey = std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y;
    b2AABB box;
    box.lowerBound.Set(c.x - ex, c.y - ey);
    box.upperBound.Set(c.x + ex, c.y + ey);
    return box;
}

// Strict: boxes that only touch do not overlap, so a unit standing exactly on
// the border of two cells is in neither, never in both.
bool boxesOverlap(Vec2 ca, Vec2 ha, Vec2 axA, Vec2 ayA, bool rotA, Vec2 cb, Vec2 hb, Vec2 axB, Vec2 ayB, bool rotB) {
    Vec2 d = cb - ca;
    if (!rotA && !rotB) return std::fabs(d.x) < ha.x + hb.x && std::fabs(d.y) < ha.y + hb.y;
    const Vec2 axes[4] = {axA, ayA, axB, ayB};
    // Boxes are apart when their shadows on one of these axes do not overlap. For two boxes of
    // half size (1, 1), one turned by 45 degrees, the reach along x is 1 + 1.414: centres 2.3
    // apart on x overlap, 2.5 apart do not.
    for (Vec2 n : axes) {
        float ra = ha.x * std::fabs(dot(axA, n)) + ha.y * std::fabs(dot(ayA, n));
        float rb = hb.x * std::fabs(dot(axB, n)) + hb.y * std::fabs(dot(ayB, n));
        if (std::fabs(dot(d, n)) >= ra + rb) return false;
    }
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), layers_(LayerMatrix::project()) {}

b2DynamicTree& PhysicsWorld::tree(int layer) {
    auto& t = trees_[static_cast<size_t>(layer)];
    if (!t) t = std::make_unique<b2DynamicTree>();
    return *t;
}

PhysicsWorld::~PhysicsWorld() {
    for (BoxVolume* v : volumes_) {
        v->world_ = nullptr;
        v->proxy_ = -1;
    }
}

// The lower serial goes into the high half, so (3, 7) and (7, 3) share one key, and sorting by key
// orders pairs by the older volume first. Each serial gets 32 bits.
uint64_t PhysicsWorld::pairKey(const BoxVolume* a, const BoxVolume* b) {
    uint64_t x = a->serial_, y = b->serial_;
    if (x > y) std::swap(x, y);
    return (x << 32) | (y & 0xffffffffu);
}

void PhysicsWorld::add(BoxVolume& v) {
    v.world_ = this;
    v.serial_ = nextSerial_++;
    volumes_.push_back(&v);
    sync(v);
}

// Unlinks both volumes before the map entry goes, since each link points at the stamp inside it.
// The last link fills the gap, so links have no lasting order. An unknown key is ignored.
void PhysicsWorld::erasePair(uint64_t key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    for (BoxVolume* v : {it->second.a, it->second.b}) {
        auto& links = v->pairLinks_;
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i].key == key) {
                links[i] = links.back();
                links.pop_back();
                break;
            }
    }
    pairs_.erase(it);
}

// Once dead_ is set, sync, findPairs and deliver pass the volume over, though it stays in volumes_
// until remove. A second call returns at once, so remove can follow an earlier forget.
void PhysicsWorld::forget(BoxVolume& v) {
    if (v.dead_) return;
    v.dead_ = true;
    while (!v.pairLinks_.empty()) erasePair(v.pairLinks_.back().key);
    if (v.proxy_ >= 0) tree(v.proxyLayer_).DestroyProxy(v.proxy_);
    v.proxy_ = -1;
}

void PhysicsWorld::remove(BoxVolume& v) {
    forget(v);
    v.world_ = nullptr;
    volumes_.erase(std::remove(volumes_.begin(), volumes_.end(), &v), volumes_.end());
    // Waiting exits hold bare pointers, so those naming this volume must go with it.
    pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(), [&](const Event& e) { return e.a == &v || e.b == &v; }), pendingExits_.end());
}

void PhysicsWorld::sync(BoxVolume& v) {
    if (v.dead_) return;
    Transform& t = v.transform();
    const bool on = v.enabled() && v.gameObject().activeInHierarchy();
    // Nothing the box is made of changed since the last sync: it would come
    // out the same, so there is nothing to do (most volumes, most steps).
    const uint64_t version = t.chainVersion();
    const bool unchanged = v.syncedVersion_ == version && v.syncedOn_ == on && v.syncedSize_ == v.size && v.syncedOffset_ == v.offset && v.layer_ == v.gameObject().layer();
    // NaN in a box never compares equal: such a box is synced in full every time.
    if (unchanged && finite(v.center_) && finite(v.half_) && finite(v.axisX_) && (v.proxy_ >= 0) == v.syncedWanted_) return;
    v.syncedVersion_ = version;
    v.syncedOn_ = on;
    v.syncedSize_ = v.size;
    v.syncedOffset_ = v.offset;
    Vec2 s = t.lossyScale();
    // Mirroring does not matter: size (2, 1) at scale (-3, 1) gives half (3, 0.5). A zero side
    // leaves the volume without a proxy, as if it were switched off.
    Vec2 half{std::fabs(v.size.x * s.x) * 0.5f, std::fabs(v.size.y * s.y) * 0.5f};
    bool want = on && half.x > 0 && half.y > 0;
    v.syncedWanted_ = want;
    if (!want) {
        if (v.proxy_ >= 0) {
            tree(v.proxyLayer_).DestroyProxy(v.proxy_);
            v.proxy_ = -1;
            // A disabled volume leaves its pairs: they get their exits.
            while (!v.pairLinks_.empty()) {
                uint64_t key = v.pairLinks_.back().key;
                auto it = pairs_.find(key);
                // Queued before erasePair, which destroys the entry that a and b are read from.
                pendingExits_.push_back({key, it->second.a, it->second.b});
                erasePair(key);
            }
        }
        return;
    }
    Vec2 center = t.transformPoint(v.offset);
    float degrees = t.rotation();
    // Whole turns such as 720 degrees count as unrotated and keep exact axes, which lets
    // boxesOverlap use its short test.
    bool rotated = std::fmod(degrees, 360.0f) != 0;
    Vec2 ax{1, 0}, ay{0, 1};
    if (rotated) {
        float r = degrees * kDegToRad;
        ax = {std::cos(r), std::sin(r)};
        ay = {-ax.y, ax.x};
    }
    b2AABB box = boundsOf(center, half, ax, ay);
    const int layer = v.gameObject().layer();
    // A new layer changes whom the volume meets, so it must be searched again even if its box
    // stayed put.
    if (v.layer_ != layer) {
        v.layer_ = layer;
        v.moved_ = true;
    }
    // A proxy id is valid only in the tree that made it, so a layer change needs a new proxy.
    // Existing pairs stay until the step decides about them.
    if (v.proxy_ >= 0 && v.proxyLayer_ != layer) {
        tree(v.proxyLayer_).DestroyProxy(v.proxy_);
        v.proxy_ = -1;
    }
    if (v.proxy_ < 0) {
        v.proxy_ = tree(layer).CreateProxy(box, &v);
        v.proxyLayer_ = layer;
        v.moved_ = true;
    } else if (!(center == v.center_) || !(half == v.half_) || rotated != v.rotated_ || !(ax == v.axisX_)) {
        // Must be taken before center_ is overwritten below. The tree stretches its stored box
        // along this displacement, so steady movement needs fewer tree updates.
        Vec2 moved = center - v.center_;
        tree(layer).MoveProxy(v.proxy_, box, b2Vec2(moved.x, moved.y));
        v.moved_ = true;
    }
    v.center_ = center;
    v.half_ = half;
    v.axisX_ = ax;
    v.axisY_ = ay;
    v.rotated_ = rotated;
}

bool PhysicsWorld::meets(const BoxVolume& a, const BoxVolume& b) const {
    if (!layers_.meets(a.gameObject().layer(), b.gameObject().layer())) return false;
    // Volumes of one object tree behave as one body.
    return rootOf(a.gameObject()) != rootOf(b.gameObject());
}

void PhysicsWorld::findPairs(std::vector<Event>& enters) {
    ++stamp_;
    struct Query {
        PhysicsWorld* world;
        BoxVolume* self;
        std::vector<Event>* enters;
        b2DynamicTree* tree;
        // The tree calls this for each stored box that touches the query box. Stored boxes are
        // larger than the real ones, so the exact test below decides. Returning true keeps the
        // query going.
        bool QueryCallback(int32 proxyId) {
            auto* other = static_cast<BoxVolume*>(tree->GetUserData(proxyId));
            if (other == self || other->dead_) return true;
            if (self->isStatic && other->isStatic) return true;
            // Two changed volumes: the pair is the older one's to find.
            if (other->moved_ && other->serial_ < self->serial_) return true;
            if (!boxesOverlap(self->center_, self->half_, self->axisX_, self->axisY_, self->rotated_, other->center_, other->half_, other->axisX_, other->axisY_, other->rotated_)) return true;
            uint64_t key = pairKey(self, other);
            // A known pair needs only a fresh stamp, which saves the map lookup and the walk to
            // both roots in meets.
            for (const BoxVolume::PairLink& link : self->pairLinks_)
                if (link.key == key) {
                    *link.stamp = world->stamp_;
                    return true;
                }
            if (!world->meets(*self, *other)) return true;
            BoxVolume* lo = self->serial_ < other->serial_ ? self : other;
            BoxVolume* hi = lo == self ? other : self;
            // The links can keep a pointer to the stamp because entries of an unordered_map do not
            // move when the table grows.
            auto it = world->pairs_.emplace(key, PairState{lo, hi, world->stamp_}).first;
            lo->pairLinks_.push_back({key, &it->second.stamp});
            hi->pairLinks_.push_back({key, &it->second.stamp});
            enters->push_back({key, lo, hi});
            return true;
        }
    };
    for (BoxVolume* v : volumes_) {
        if (!v->moved_ || v->proxy_ < 0 || v->dead_) continue;
        const b2AABB box = boundsOf(v->center_, v->half_, v->axisX_, v->axisY_);
        for (int layer = 0; layer < 32; ++layer) {
            if (!trees_[static_cast<size_t>(layer)] || !layers_.meets(v->layer_, layer)) continue;
            Query q{this, v, &enters, trees_[static_cast<size_t>(layer)].get()};
            q.tree->Query(&q, box);
        }
    }
}

void PhysicsWorld::step(float) {
    for (BoxVolume* v : volumes_) sync(*v);
    std::vector<Event> enters;
    findPairs(enters);
    std::vector<Event> exits;
    // Ended pairs are only collected here: erasing one inside the loop would invalidate its
    // iterator.
    for (auto& [key, p] : pairs_) {
        if (p.stamp == stamp_) continue;
        if (!p.a->moved_ && !p.b->moved_)
            p.stamp = stamp_;  // neither changed: still overlapping
        else
            exits.push_back({key, p.a, p.b});
    }
    // Cleared after its last reader and before any handler runs, so a change synced during
    // delivery stays marked for the next step.
    for (BoxVolume* v : volumes_) v->moved_ = false;
    for (size_t i = 0; i < exits.size(); ++i) erasePair(exits[i].key);
    // Pairs of volumes switched off are gone already; one switched on again
    // since may have found the same pair anew, which must stand.
    exits.insert(exits.end(), pendingExits_.begin(), pendingExits_.end());
    // Emptied before delivery, so exits caused by a handler switching a volume off are kept for
    // the next step.
    pendingExits_.clear();
    auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    std::sort(exits.begin(), exits.end(), byKey);
    std::sort(enters.begin(), enters.end(), byKey);
    for (const Event& e : exits) deliver(e, false);
    for (const Event& e : enters) deliver(e, true);
}

void PhysicsWorld::deliver(const Event& e, bool enter) {
    // Handlers may destroy either object: check before each call.
    auto live = [](BoxVolume* v) { return !v->dead_ && !v->gameObject().destroyed(); };
    if (enter && !pairs_.count(e.key)) return;  // ended by an earlier handler
    auto call = [&](BoxVolume* self, BoxVolume* other) {
        GameObject& o = self->gameObject();
        // The size is read again on each pass because a handler may change the component list.
        for (size_t i = 0; i < o.components().size(); ++i) {
            if (!live(self) || !live(other)) return;
            Component& c = *o.components()[i];
            if (!c.started() || !c.enabled()) continue;
            if (enter)
                c.onTriggerEnter(*other);
            else
                c.onTriggerExit(*other);
        }
    };
    if (!live(e.a) || !live(e.b)) return;
    call(e.a, e.b);
    call(e.b, e.a);
}

std::vector<BoxVolume*> PhysicsWorld::overlapPoint(Vec2 p) {
    // The answer is about now, not the last step.
    for (BoxVolume* v : volumes_) sync(*v);
    struct Query {
        b2DynamicTree* tree;
        Vec2 point;
        std::vector<BoxVolume*> hits;
        bool QueryCallback(int32 proxyId) {
            auto* v = static_cast<BoxVolume*>(tree->GetUserData(proxyId));
            Vec2 d = point - v->center_;
            // The point is measured along the box's own axes. Edges count here, unlike between two
            // boxes: with centre 0 and half 1, a point at x = 1 is a hit.
            if (!v->dead_ && std::fabs(dot(d, v->axisX_)) <= v->half_.x && std::fabs(dot(d, v->axisY_)) <= v->half_.y) hits.push_back(v);
            return true;
        }
    } q{nullptr, p, {}};
    b2AABB box;
    box.lowerBound.Set(p.x, p.y);
    box.upperBound.Set(p.x, p.y);
    for (auto& t : trees_) {
        if (!t) continue;
        q.tree = t.get();
        t->Query(&q, box);
    }
    std::sort(q.hits.begin(), q.hits.end(), [](BoxVolume* a, BoxVolume* b) { return a->serial_ < b->serial_; });
    return q.hits;
}

}  // namespace engine
