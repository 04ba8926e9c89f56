#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/engine_assert.h"
#include "platform/core/object_db.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
ObjectId idOf(const GameObject* object);
ObjectId idOf(const Component* component);
}  // namespace detail

// Weak handle to a game object or to one of its components. It reads as absent
// (null) from the moment the object is destroyed; lists of handles are never
// pruned, readers skip absent entries.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? detail::idOf(target) : ObjectId{}), ptr_(id_.isNull() ? nullptr : target) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (ptr_ && ObjectDB::get(id_)) ? ptr_ : nullptr; }
    // Following a handle that reads as absent is a fault of the caller, who
    // must test it first (get() or bool).
    T* operator->() const {
        T* p = get();
        ENGINE_ASSERT(p, "stale or null handle dereferenced");
        return p;
    }
    T& operator*() const {
        T* p = get();
        ENGINE_ASSERT(p, "stale or null handle dereferenced");
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { *this = Ref(); }

    // Same target, whether or not it still lives.
    bool operator==(const Ref& o) const { return id_ == o.id_ && ptr_ == o.ptr_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId id_;
    T* ptr_ = nullptr;
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
