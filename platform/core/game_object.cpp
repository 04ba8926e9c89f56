/*
 * Implements a scene node's state changes, component creation and message delivery. The object is
 * registered in ObjectDB from constructor to destructor. The setters ignore an unchanged value,
 * then store the new one before telling the scene or the components.
 */
#include "platform/core/game_object.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) { id_ = ObjectDB::add(this); }

GameObject::~GameObject() { ObjectDB::release(id_); }

bool GameObject::computeActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    // The object no longer holds its old tag, so it is passed along.
    scene_->retag(*this, old);
}

void GameObject::setLayer(int layer) {
    // An out-of-range layer such as 32 is ignored silently.
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_) c->onObjectChanged(ObjectChange::Layer);
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // Must precede the callbacks, or activeInHierarchy() could give them a stale cached answer.
    hierarchyChanged();
    // Children's effective state changes too.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->onObjectChanged(ObjectChange::Active);
        for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
    }
}

Component* GameObject::addComponent(const ClassInfo& cls) {
    std::unique_ptr<Component> c = cls.create();
    if (!c) {
        log::error("cannot create component of class '" + cls.name() + "'");
        return nullptr;
    }
    // Set before componentAdded, so the scene receives a component with an owner.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->componentAdded(*raw);
    return raw;
}

int GameObject::sendMessage(MethodId method, const MethodArg& arg) {
    if (destroyed_) return 0;
    if (TraceSink* t = Trace::sink()) t->onMessage(*this, method, arg);
    int received = 0;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // size() is read again each round, so a component added by a receiver gets the message
        // too.
        Component* c = components_[i].get();
        const MethodInfo* m = c->classInfo().findMethod(method);
        if (!m) continue;
        // A method that rejects the argument is not counted.
        if (m->call(*c, arg)) ++received;
        if (destroyed_) break;
    }
    return received;
}

}  // namespace engine
