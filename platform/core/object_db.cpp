#include "platform/core/object_db.h"

#include <cassert>

namespace engine {

std::vector<ObjectDB::Slot>& ObjectDB::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty: the null id
    return s;
}

std::vector<uint32_t>& ObjectDB::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectId ObjectDB::add(GameObject* object) {
    auto& s = slots();
    uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    Slot& slot = s[index];
    slot.object = object;
    slot.valid = true;
    return {index, slot.generation};
}

void ObjectDB::invalidate(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    if (slot.generation != id.generation) return;
    slot.valid = false;
    ++slot.generation;
}

void ObjectDB::release(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    if (slot.object == nullptr) return;  // already released
    if (slot.valid && slot.generation == id.generation) {
        slot.valid = false;
        ++slot.generation;
    }
    slot.object = nullptr;
    freeList().push_back(id.index);
}

GameObject* ObjectDB::get(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return (slot.valid && slot.generation == id.generation) ? slot.object : nullptr;
}

size_t ObjectDB::liveCount() {
    size_t n = 0;
    for (const Slot& slot : slots())
        if (slot.valid) ++n;
    return n;
}

}  // namespace engine
