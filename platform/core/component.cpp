/*
 * Supplies the component base's own class record and the accessors that need the full game object
 * type.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace engine {

const ClassInfo& Component::staticClass() {
    // A null base ends the isA walk up a class chain.
    static const ClassInfo info("Component", nullptr);
    return info;
}

// owner_ is null until addComponent sets it, so a component's constructor must not call these.
Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

namespace detail {
ObjectId idOf(const GameObject* object) { return object->id(); }
ObjectId idOf(const Component* component) { return component->gameObject().id(); }
}  // namespace detail

}  // namespace engine
