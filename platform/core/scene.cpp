/*
 * Owns a scene's objects and drives them frame by frame. A new component is awoken, queued for
 * start, and then called by the update lists its class asks for. A step starts what is waiting,
 * runs fixed steps with physics, then updates, due schedules and animation, and last frees what
 * was destroyed. Destruction has two stages: marking hides an object from handles and searches at
 * once, while its memory lasts until the end of the frame, so raw pointers in the lists stay
 * usable during the passes.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine_assert.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene(std::string name, uint32_t seed) : name_(std::move(name)), random_(seed), physics_(std::make_unique<PhysicsWorld>(*this)) {
    // The first scene becomes current; a later one does not displace it.
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    // Everything still here is destroyed with the scene, children with their roots.
    // onDestroy may create objects; index loops see them too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_) markDestroyed(*objects_[i]);
    // Hooks run only after the first pass has marked everything, so an onDestroy finds its
    // neighbours' handles already absent. Objects made by these hooks were missed by that pass and
    // are marked here.
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->destroyed_) markDestroyed(*objects_[i]);
        freeObject(*objects_[i]);
    }
    for (auto& o : objects_) o->transform_.setParent(nullptr);
    objects_.clear();
    physics_.reset();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* scene) { g_current = scene; }

// Scopes nest, and only the outermost one awakes the waiting components, so an awake sees the
// whole tree rather than a half-built one.
Scene::ConstructionScope::~ConstructionScope() {
    if (--scene_.constructionDepth_ > 0) return;
    // Awaking may create more objects; those are awoken in this same pass.
    for (size_t i = 0; i < scene_.pendingAwake_.size(); ++i) {
        Component* c = scene_.pendingAwake_[i];
        if (!c->gameObject().destroyed()) scene_.awake(*c);
    }
    scene_.pendingAwake_.clear();
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    // Serials rise with creation and give the tag searches their order.
    o->serial_ = nextSerial_++;
    if (parent) o->transform().setParent(parent);
    if (TraceSink* t = Trace::sink(); t && !suppressAwake_) t->onCreated(*o);
    return o;
}

void Scene::componentAdded(Component& c) {
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else {
        awake(c);
    }
}

void Scene::awake(Component& c) {
    // While awaking is suppressed the component stays unmarked, so it joins no update list, is not
    // started and gets no onDestroy.
    if (c.awoken_ || suppressAwake_) return;
    c.awoken_ = true;
    const ClassInfo& cls = c.classInfo();
    if (cls.hasUpdate) updaters_.push_back(&c);
    if (cls.hasFixedUpdate) fixedUpdaters_.push_back(&c);
    if (cls.hasAnimate) animators_.push_back(&c);
    c.awake();
    // Its own awake may have destroyed the object, and then there is nothing to start.
    if (!c.owner_->destroyed_) pendingStart_.push_back(&c);
}

void Scene::destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    ENGINE_ASSERT(&obj->scene() == this, "object of another scene destroyed");
    if (delay > 0) {
        // The delay runs on scaled time: asked for at 10 with delay 2, the object goes at the end
        // of the first frame whose time reaches 12. The weak handle lets it be destroyed sooner.
        delayed_.push_back({ObjectRef(obj), time_.time + delay});
        return;
    }
    markDestroyed(*obj);
}

// Marks the object and its descendants with an explicit stack instead of recursion. A branch that
// is already marked is skipped.
void Scene::markDestroyed(GameObject& obj) {
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        destroyedList_.push_back(o);
        if (TraceSink* t = Trace::sink(); t && !suppressAwake_) t->onDestroyed(*o);
        // Ids end before the components are told, so handles to this object already read as absent
        // in their callbacks.
        ObjectDB::invalidate(o->id_);
        for (auto& c : o->components_) c->onObjectChanged(ObjectChange::Destroyed);
        for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
    }
    anyDestroyed_ = true;
}

// Runs the onDestroy hooks at most once per object, and only for components that were awoken. The
// memory is released later, by the caller.
void Scene::freeObject(GameObject& obj) {
    if (obj.freed_) return;
    obj.freed_ = true;
    for (auto& c : obj.components_)
        if (c->awoken_) c->onDestroy();
}

void Scene::retag(GameObject& o, const std::string& oldTag) {
    // The old tag's list must drop the object, or a search for that tag would still find it.
    if (!oldTag.empty())
        if (auto it = tagged_.find(oldTag); it != tagged_.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), &o), list.end());
        }
    if (!o.tag_.empty()) tagged_[o.tag_].push_back(&o);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* first = nullptr;
    auto it = tagged_.find(std::string(tag));
    if (it == tagged_.end()) return nullptr;
    // A list is in the order tags were given, not creation order, so the lowest serial decides.
    for (GameObject* o : it->second)
        if (!o->destroyed_ && (!first || o->serial_ < first->serial_)) first = o;
    return first;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(std::string(tag));
    if (it == tagged_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->destroyed_) out.push_back(o);
    // Creation order, as a walk of the scene would give.
    std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    return out;
}

// For "A/B/C" the root name is "A" and "B/C" is looked up below it. Roots may share a name: if one
// lacks the rest of the path, the next is tried.
GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->transform_.parent() || o->name_ != root) continue;
        if (slash == std::string_view::npos) return o.get();
        Transform* t = o->transform_.find(std::string(path.substr(slash + 1)).c_str());
        if (t) return &t->gameObject();
    }
    return nullptr;
}

// Due times are in scaled time, so schedules stand still while timeScale is 0.
void Scene::invokeRepeating(Component& target, MethodId method, float firstDelay, float period) { schedules_.add(target, method, time_.time + firstDelay, period, true); }
void Scene::invoke(Component& target, MethodId method, float delay) { schedules_.add(target, method, time_.time + delay, 0, false); }
void Scene::cancelInvoke(Component& target, MethodId method) { schedules_.cancel(target, method); }
bool Scene::isInvoking(const Component& target, MethodId method) const { return schedules_.has(target, method); }

int Scene::liveObjectCount() const {
    int n = 0;
    for (auto& o : objects_)
        if (!o->destroyed_) ++n;
    return n;
}

void Scene::step(float realDt) {
    // A component that steps its own scene would run every phase twice over
    // objects in mid-update.
    ENGINE_ASSERT(!stepping_, "scene step re-entered");
    stepping_ = true;
    Scene* previous = g_current;
    g_current = this;

    // A negative delta becomes 0, and a long stall counts as maximumDeltaTime at most.
    float dt = std::clamp(realDt, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    startPending();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // A small tolerance keeps 50 steps per second of frames at 60 Hz exact.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < time_.maxStepsPerFrame) {
        // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the
        // next frame.
        fixedAccumulator_ -= time_.fixedDeltaTime;
        fixedStep();
        ++steps;
    }
    // At the cap, at most one step of backlog is kept; otherwise slow frames would pile up steps
    // that later frames must run.
    if (steps == time_.maxStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);

    updateAll();
    schedules_.runDue(time_.time);
    animateAll(time_.deltaTime);
    endOfFrame();

    // Restores the outer scene when one scene steps another; with none before, this one stays
    // current.
    g_current = previous ? previous : this;
    stepping_ = false;
}

void Scene::startPending() {
    // Waiting components come back only when activity may have changed; a
    // disabled component is looked at every frame (enabling it is not tracked).
    if (!waitingActive_.empty()) {
        bool anyDisabled = false;
        for (Component* c : waitingActive_) anyDisabled |= !c->enabled_;
        if (waitingEpoch_ != GameObject::activeEpoch() || anyDisabled) {
            // Put in front, so components that have waited longer start before new ones.
            pendingStart_.insert(pendingStart_.begin(), waitingActive_.begin(), waitingActive_.end());
            waitingActive_.clear();
        }
    }
    // Starting may create more components: they start in this same phase.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // start() may append to pendingStart_, which would invalidate a loop running over it
        // directly.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            GameObject& o = *c->owner_;
            if (o.destroyed_) continue;
            if (!o.activeInHierarchy() || !c->enabled_) {
                waitingActive_.push_back(c);  // starts once it is active
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
    waitingEpoch_ = GameObject::activeEpoch();
}

// Runs hook on every component of list that may step now. Components added
// during the pass wait for the next one (they have not started anyway).
template <class Fn>
static void runList(const std::vector<Component*>& list, Fn&& hook) {
    // The pass goes by index because a hook may add components, and growing the vector would
    // invalidate iterators.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started() || !c->enabled() || c->gameObject().destroyed() || !c->gameObject().activeInHierarchy()) continue;
        hook(*c);
    }
}

void Scene::fixedStep() {
    time_.inFixedStep = true;
    float frameDelta = time_.deltaTime;
    // Hooks that read deltaTime get the fixed step here; the frame's value must be back before
    // update and animation use it.
    time_.deltaTime = time_.fixedDeltaTime;
    runList(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
    // Physics runs after the fixedUpdate hooks, so it acts on what they set in this same step.
    physics_->step(time_.fixedDeltaTime);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

void Scene::updateAll() {
    runList(updaters_, [](Component& c) { c.update(); });
}

void Scene::animateAll(float dt) {
    runList(animators_, [dt](Component& c) { c.animate(dt); });
}

void Scene::endOfFrame() {
    if (!delayed_.empty()) {
        // Due entries are collected first, because marking runs component callbacks that may
        // request more delayed destroys and grow delayed_.
        std::vector<Delayed> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (!it->object) {
                it = delayed_.erase(it);
            } else if (it->due <= time_.time) {
                due.push_back(*it);
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        // The handle is read again because an earlier entry may have taken this object with it, as
        // a parent does its child.
        for (Delayed& d : due)
            if (GameObject* o = d.object.get()) markDestroyed(*o);
    }
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;

    // onDestroy may destroy more objects: they join the list and are freed too.
    for (size_t i = 0; i < destroyedList_.size(); ++i) freeObject(*destroyedList_[i]);

    // These lists hold raw pointers, and the test reads the owner, so they must be pruned before
    // the objects are erased below.
    auto isGone = [](Component* c) { return c->owner_->destroyed_; };
    for (auto* list : {&pendingStart_, &waitingActive_, &pendingAwake_, &updaters_, &fixedUpdaters_, &animators_}) list->erase(std::remove_if(list->begin(), list->end(), isGone), list->end());

    // Unlink from parents (surviving or not) so no destructor walks freed memory.
    for (GameObject* o : destroyedList_) o->transform_.setParent(nullptr);
    for (auto& [tag, list] : tagged_) list.erase(std::remove_if(list.begin(), list.end(), [](const GameObject* o) { return o->destroyed_; }), list.end());
    destroyedList_.clear();
    // Erasing the owning pointers frees the memory, so it comes last, after the lists, parents and
    // tags have let go.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }), objects_.end());
}

}  // namespace engine
