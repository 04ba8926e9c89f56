#pragma once

#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/ref.h"

namespace engine {

class BoxVolume;
class GameObject;
class Scene;
class Transform;

// Destroyed: the object was just marked (its handles are already absent).
enum class ObjectChange { Layer,
                          Active,
                          Destroyed };

// Base of every component. The scene calls, on its one thread:
//   awake        once, after the data fields are applied (the whole template is built)
//   start        once, in the start phase before the component's first frame step
//   fixedUpdate  each physics step; update each frame; animate(dt) after schedules
//   onTriggerEnter/Exit after a physics step; onDestroy when the object is freed.
// A destroyed object gets no further calls except onDestroy.
class Component {
public:
    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) {
        if (e == enabled_) return;
        enabled_ = e;
        onEnabledChanged();
    }
    bool started() const { return started_; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    // Skeletons advance here; dt is the scaled frame time.
    virtual void animate(float /*dt*/) {}
    virtual void onTriggerEnter(BoxVolume& /*other*/) {}
    virtual void onTriggerExit(BoxVolume& /*other*/) {}
    virtual void onDestroy() {}
    virtual void onObjectChanged(ObjectChange /*what*/) {}
    // After setEnabled changed the component's own switch.
    virtual void onEnabledChanged() {}

    // Field values no type check catches (a box of no size, a unit without
    // health), judged once data has set the fields; runs no other code.
    struct FieldProblem {
        std::string field, message;
    };
    virtual void checkFields(std::vector<FieldProblem>& /*problems*/) const {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
