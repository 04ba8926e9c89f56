#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/method_arg.h"
#include "platform/core/method_id.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, active flag, transform and an ordered
// list of components. Owned by its scene; everyone else holds a Ref.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    // Physics layer 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        if (activeEpochSeen_ != activeEpoch_) {
            activeCached_ = computeActiveInHierarchy();
            activeEpochSeen_ = activeEpoch_;
        }
        return activeCached_;
    }
    // Any change of an active flag or a parent makes every cached answer stale.
    static void hierarchyChanged() { ++activeEpoch_; }
    static uint64_t activeEpoch() { return activeEpoch_; }
    void setActive(bool active);
    // The template this object's tree was built from ("" if none).
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string n) { templateName_ = std::move(n); }
    // True from the moment destroy() was called.
    bool destroyed() const { return destroyed_; }

    Component* addComponent(const ClassInfo& cls);
    template <class T>
    T* addComponent() {
        static_assert(std::is_same_v<typename T::ThisClass, T>, "the class needs ENGINE_COMPONENT(Type, Base)");
        return static_cast<T*>(addComponent(T::staticClass()));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    // c as a T, or null. A class declared with ENGINE_COMPONENT is told by
    // its class chain (pointer compares); anything else (an interface) by
    // dynamic_cast, which compares type names along the way.
    template <class T>
    static T* componentAs(Component* c) {
        if constexpr (requires { typename T::ThisClass; }) {
            if constexpr (std::is_same_v<typename T::ThisClass, T>) return c->classInfo().isA(T::staticClass()) ? static_cast<T*>(c) : nullptr;
        }
        return dynamic_cast<T*>(c);
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().getComponentsInChildren<T>(out);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Calls the named method on every component that has it, in component order,
    // synchronously. Stops if the object is destroyed by one of the calls.
    // Returns how many components received it.
    int sendMessage(MethodId method, const MethodArg& arg = {});

private:
    friend class Scene;
    Scene* scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    std::string templateName_;
    uint64_t serial_ = 0;  // creation order within the scene
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool freed_ = false;
    bool computeActiveInHierarchy() const;
    static inline uint64_t activeEpoch_ = 1;
    mutable uint64_t activeEpochSeen_ = 0;
    mutable bool activeCached_ = true;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
