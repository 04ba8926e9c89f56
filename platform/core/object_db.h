#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// Weak id of a game object: slot index + generation. Index 0 is never used,
// so a default id is null.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return index == 0; }
};

// Process-wide slot table of live objects. A slot's generation changes the
// moment its object is marked destroyed, so every id to it reads as absent
// from then on, while the memory stays valid until the end of the frame.
class ObjectDB {
public:
    static ObjectId add(GameObject* object);
    // Ends the id's validity now (destroy was called).
    static void invalidate(ObjectId id);
    // Frees the slot for reuse (the object's memory is gone).
    static void release(ObjectId id);
    // Inline: every Ref read goes through here.
    static GameObject* get(ObjectId id) {
        const auto& s = slots_;
        if (id.index == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return (slot.valid && slot.generation == id.generation) ? slot.object : nullptr;
    }
    static size_t liveCount();

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
        bool valid = false;
    };
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> freeList_;
};

inline std::vector<ObjectDB::Slot> ObjectDB::slots_(1);  // slot 0 stays empty: the null id
inline std::vector<uint32_t> ObjectDB::freeList_;

}  // namespace engine
