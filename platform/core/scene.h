#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/schedule.h"
#include "platform/core/time.h"

namespace engine {

class PhysicsWorld;

// Owns the objects of one running scene and steps them. One frame, in order:
//   1. start: components created since the last frame (repeated until none is new)
//   2. physics steps at the fixed rate on accumulated scaled time, each:
//      fixedUpdate of all, the physics step, queued trigger enter/exit
//   3. update of all, in creation order
//   4. due schedules
//   5. animate(dt): skeletons advance and deliver frame events
//   6. end of frame: delayed destroys that fell due, freeing destroyed objects
// Input and widget events come before step(), rendering after; the app does both.
class Scene {
public:
    explicit Scene(std::string name = "", uint32_t seed = 1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene the components of this thread run in (one at a time).
    static Scene* current();
    static void setCurrent(Scene* scene);

    const std::string& name() const { return name_; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Marks obj and its children: their handles read as absent at once, they get
    // no further calls but onDestroy, and are freed at the end of the frame.
    // With a delay the object lives on until that much scaled time has passed.
    void destroy(GameObject* obj, float delay = 0);

    // Objects in creation order, including those marked but not yet freed.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // A root object by name, or "root/child/..." by path.
    GameObject* find(std::string_view path) const;

    void invokeRepeating(Component& target, MethodId method, float firstDelay, float period);
    void invoke(Component& target, MethodId method, float delay);
    void cancelInvoke(Component& target, MethodId method = {});
    bool isInvoking(const Component& target, MethodId method = {}) const;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    PhysicsWorld& physics() { return *physics_; }

    // One frame of realDt seconds (the app clamps nothing; the scene does).
    void step(float realDt);

    // Scene switch by name, carried out by the app at the end of the frame.
    void requestLoad(std::string sceneName) { pendingLoad_ = std::move(sceneName); }
    const std::optional<std::string>& pendingLoad() const { return pendingLoad_; }
    void clearPendingLoad() { pendingLoad_.reset(); }

    // While a scope is open, new components are not awoken; closing the
    // outermost scope awakes them in creation order (templates apply their
    // fields and resolve references first).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& s) : scene_(s) { ++scene_.constructionDepth_; }
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& scene_;
    };

    // Validation builds trees without running any component code.
    void suppressAwake(bool suppress) { suppressAwake_ = suppress; }

    // Called by GameObject when its tag changes.
    void retag(GameObject& o, const std::string& oldTag);
    // Called by GameObject when a component is added.
    void componentAdded(Component& c);
    int liveObjectCount() const;

private:
    void awake(Component& c);
    void startPending();
    void fixedStep();
    void updateAll();
    void animateAll(float dt);
    void endOfFrame();
    void markDestroyed(GameObject& obj);
    void freeObject(GameObject& obj);

    std::string name_;
    Time time_;
    Random random_;
    std::unique_ptr<PhysicsWorld> physics_;
    Schedules schedules_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingAwake_;
    // Components that override a per-frame hook, in the order they awoke.
    std::vector<Component*> updaters_, fixedUpdaters_, animators_;
    std::vector<Component*> pendingStart_;
    // Components waiting for their object (or themselves) to be activated;
    // looked at again only after an active flag or a parent changed.
    std::vector<Component*> waitingActive_;
    uint64_t waitingEpoch_ = 0;
    std::vector<GameObject*> destroyedList_;  // marked since the last end of frame
    // Objects by tag, so a lookup by tag (every sound played) does not walk the scene.
    std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
    uint64_t nextSerial_ = 1;
    struct Delayed {
        ObjectRef object;
        double due;
    };
    std::vector<Delayed> delayed_;
    bool anyDestroyed_ = false;
    bool stepping_ = false;
    bool suppressAwake_ = false;
    int constructionDepth_ = 0;
    double fixedAccumulator_ = 0;
    std::optional<std::string> pendingLoad_;
};

// Shorthands for gameplay code, acting on the current scene.
inline Scene& scene() { return *Scene::current(); }
inline const Time& time() { return Scene::current()->time(); }
inline void destroy(GameObject* obj, float delay = 0) {
    if (obj) Scene::current()->destroy(obj, delay);
}

}  // namespace engine
