#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// What a field needs from the loader: references to objects of the same
// template or scene by path (resolved once the whole tree exists), and
// resources by kind and name from the data index.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // assign receives the object at path (relative to the tree's root), or null
    // if there is none; it returns false when the object lacks what the field
    // needs (the loader reports that).
    virtual void deferObject(const std::string& path, std::function<bool(GameObject*)> assign, std::string expected) = 0;
    // Null when the index has no such resource.
    virtual const void* findResource(std::string_view kind, std::string_view name) = 0;
};

// A named resource from the data index (template, sprite, sound clip,
// skeleton...). T declares `static constexpr const char* kResourceKind`.
template <class T>
struct ResourceRef {
    std::string name;
    const T* ptr = nullptr;

    const T* get() const { return ptr; }
    const T* operator->() const { return ptr; }
    const T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
};

}  // namespace engine
