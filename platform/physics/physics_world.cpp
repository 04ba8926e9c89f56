#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"

namespace engine {
namespace {
BoxVolume* volumeOf(b2Fixture* f) { return reinterpret_cast<BoxVolume*>(f->GetUserData().pointer); }

GameObject& rootOf(GameObject& o) {
    Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}
}  // namespace

// Box2D forbids changing the world inside its callbacks: only record here.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.record(volumeOf(c->GetFixtureA()), volumeOf(c->GetFixtureB()), +1); }
    void EndContact(b2Contact* c) override { w_.record(volumeOf(c->GetFixtureA()), volumeOf(c->GetFixtureB()), -1); }

private:
    PhysicsWorld& w_;
};

// The 32-layer matrix (Box2D's own categories stop at 16), and no contacts
// between volumes of one object tree, as with one rigid body.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        BoxVolume* a = volumeOf(fa);
        BoxVolume* b = volumeOf(fb);
        if (!a || !b || a->dead_ || b->dead_) return false;
        if (!w_.layers_.meets(a->builtLayer_, b->builtLayer_)) return false;
        return &rootOf(a->gameObject()) != &rootOf(b->gameObject());
    }

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), layers_(LayerMatrix::project()) {
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    // A sleeping body moved by SetTransform reports nothing.
    world_->SetAllowSleeping(false);
    // Volumes only overlap; no body needs time-of-impact solving.
    world_->SetContinuousPhysics(false);
    listener_ = std::make_unique<Listener>(*this);
    filter_ = std::make_unique<Filter>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    for (BoxVolume* v : volumes_) {
        v->world_ = nullptr;
        v->body_ = nullptr;
        v->fixture_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_.reset();
}

uint64_t PhysicsWorld::pairKey(const BoxVolume* a, const BoxVolume* b) {
    uint64_t x = a->serial_, y = b->serial_;
    if (x > y) std::swap(x, y);
    return (x << 32) | (y & 0xffffffffu);
}

void PhysicsWorld::add(BoxVolume& v) {
    v.world_ = this;
    v.serial_ = nextSerial_++;
    b2BodyDef def;
    def.type = v.isStatic ? b2_staticBody : b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&v);
    Vec2 p = v.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = v.transform().rotation() * kDegToRad;
    def.enabled = v.enabled() && v.gameObject().activeInHierarchy();
    v.body_ = world_->CreateBody(&def);
    volumes_.push_back(&v);
    rebuildFixture(v, v.transform().lossyScale());
}

void PhysicsWorld::forget(BoxVolume& v) {
    if (v.dead_) return;
    v.dead_ = true;
    // Drop its pairs before Box2D reports their end.
    std::vector<uint64_t> keys;
    keys.swap(v.pairKeys_);
    for (uint64_t key : keys) erasePair(key);
    if (v.body_ && v.body_->IsEnabled()) v.body_->SetEnabled(false);
}

void PhysicsWorld::remove(BoxVolume& v) {
    forget(v);
    if (v.body_) world_->DestroyBody(v.body_);
    v.body_ = nullptr;
    v.fixture_ = nullptr;
    v.world_ = nullptr;
    volumes_.erase(std::remove(volumes_.begin(), volumes_.end(), &v), volumes_.end());
    records_.erase(std::remove_if(records_.begin(), records_.end(), [&](const Record& r) { return r.a == &v || r.b == &v; }), records_.end());
}

void PhysicsWorld::erasePair(uint64_t key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    for (BoxVolume* v : {it->second.a, it->second.b}) {
        auto& keys = v->pairKeys_;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) {
                keys[i] = keys.back();
                keys.pop_back();
                break;
            }
    }
    pairs_.erase(it);
}

void PhysicsWorld::record(BoxVolume* a, BoxVolume* b, int delta) {
    if (!a || !b || a->dead_ || b->dead_) return;
    records_.push_back({a, b, delta});
}

void PhysicsWorld::rebuildFixture(BoxVolume& v, Vec2 scale) {
    if (v.fixture_) v.body_->DestroyFixture(v.fixture_);
    v.fixture_ = nullptr;
    float hx = std::fabs(v.size.x * scale.x) * 0.5f;
    float hy = std::fabs(v.size.y * scale.y) * 0.5f;
    v.builtSize_ = v.size;
    v.builtOffset_ = v.offset;
    v.builtScale_ = scale;
    v.builtLayer_ = v.gameObject().layer();
    if (hx <= 0 || hy <= 0) return;  // an empty box meets nothing
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(v.offset.x * scale.x, v.offset.y * scale.y), 0);
    // Box2D's skin would make boxes 0.02 apart overlap.
    box.m_radius = 0;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    fd.density = 1;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&v);
    v.fixture_ = v.body_->CreateFixture(&fd);
}

void PhysicsWorld::sync(BoxVolume& v) {
    if (v.dead_ || !v.body_) return;
    bool wantEnabled = v.enabled() && v.gameObject().activeInHierarchy();
    if (v.body_->IsEnabled() != wantEnabled) v.body_->SetEnabled(wantEnabled);
    if (!wantEnabled) return;
    Vec2 scale = v.transform().lossyScale();
    if (!(v.size == v.builtSize_) || !(v.offset == v.builtOffset_) || !(scale == v.builtScale_)) rebuildFixture(v, scale);
    if (v.fixture_ && v.builtLayer_ != v.gameObject().layer()) {
        v.builtLayer_ = v.gameObject().layer();
        v.fixture_->Refilter();
    }
    if (v.isStatic) return;
    Vec2 p = v.transform().position();
    float angle = v.transform().rotation() * kDegToRad;
    const b2Vec2& bp = v.body_->GetPosition();
    if (bp.x != p.x || bp.y != p.y || v.body_->GetAngle() != angle) v.body_->SetTransform(b2Vec2(p.x, p.y), angle);
}

void PhysicsWorld::step(float dt) {
    for (BoxVolume* v : volumes_) sync(*v);
    stepping_ = true;
    world_->Step(dt, 1, 1);
    stepping_ = false;
    deliver();
}

void PhysicsWorld::deliver() {
    if (records_.empty()) return;
    // Net change per pair over the whole batch: a resize or an old End after a
    // new Begin produces no spurious exit/enter.
    struct Touched {
        uint64_t key;
        BoxVolume* a;
        BoxVolume* b;
        int before;
    };
    std::vector<Touched> touched;
    std::vector<Record> batch;
    batch.swap(records_);
    touchedIndex_.clear();
    for (const Record& r : batch) {
        uint64_t key = pairKey(r.a, r.b);
        auto it = pairs_.find(key);
        int before = it == pairs_.end() ? 0 : it->second.count;
        if (touchedIndex_.emplace(key, touched.size()).second) {
            BoxVolume* lo = r.a->serial_ < r.b->serial_ ? r.a : r.b;
            BoxVolume* hi = lo == r.a ? r.b : r.a;
            touched.push_back({key, lo, hi, before});
        }
        if (it == pairs_.end()) {
            it = pairs_.emplace(key, PairState{r.a, r.b, 0}).first;
            r.a->pairKeys_.push_back(key);
            r.b->pairKeys_.push_back(key);
        }
        it->second.count = std::max(0, it->second.count + r.delta);
    }
    struct Event {
        BoxVolume* a;
        BoxVolume* b;
        bool enter;
    };
    std::vector<Event> events;
    for (const Touched& t : touched) {
        auto it = pairs_.find(t.key);
        int after = it == pairs_.end() ? 0 : it->second.count;
        if (after == 0 && it != pairs_.end()) erasePair(t.key);
        if (t.before == 0 && after > 0) events.push_back({t.a, t.b, true});
        if (t.before > 0 && after == 0) events.push_back({t.a, t.b, false});
    }
    for (const Event& e : events) {
        // Handlers may destroy either object: check before each call.
        auto live = [](BoxVolume* v) { return !v->dead_ && !v->gameObject().destroyed(); };
        auto call = [&](BoxVolume* self, BoxVolume* other) {
            GameObject& o = self->gameObject();
            for (size_t i = 0; i < o.components().size(); ++i) {
                if (!live(self) || !live(other)) return;
                Component& c = *o.components()[i];
                if (!c.started() || !c.enabled()) continue;
                if (e.enter)
                    c.onTriggerEnter(*other);
                else
                    c.onTriggerExit(*other);
            }
        };
        if (!live(e.a) || !live(e.b)) continue;
        call(e.a, e.b);
        call(e.b, e.a);
    }
}

std::vector<BoxVolume*> PhysicsWorld::overlapPoint(Vec2 p) const {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<BoxVolume*> hits;
        bool ReportFixture(b2Fixture* f) override {
            BoxVolume* v = volumeOf(f);
            if (v && !v->dead_ && f->GetBody()->IsEnabled() && f->TestPoint(point)) hits.push_back(v);
            return true;
        }
    } q;
    q.point.Set(p.x, p.y);
    b2AABB box;
    box.lowerBound.Set(p.x - 0.001f, p.y - 0.001f);
    box.upperBound.Set(p.x + 0.001f, p.y + 0.001f);
    // Bodies must match their objects before asking.
    for (BoxVolume* v : volumes_) const_cast<PhysicsWorld*>(this)->sync(*v);
    world_->QueryAABB(&q, box);
    std::sort(q.hits.begin(), q.hits.end(), [](BoxVolume* a, BoxVolume* b) { return a->serial_ < b->serial_; });
    return q.hits;
}

size_t PhysicsWorld::overlapCount() const {
    size_t n = 0;
    for (auto& [key, s] : pairs_)
        if (s.count > 0) ++n;
    return n;
}

}  // namespace engine
