/*
 * Hands out slots for game objects and ends their ids in two stages. Invalidate bumps the
 * generation, so old ids stop matching while the object still exists; release then empties the
 * slot and queues it for reuse. An id released without being invalidated gets its bump there.
 */
#include "platform/core/object_db.h"

#include "platform/core/engine_assert.h"

namespace engine {

ObjectId ObjectDB::add(GameObject* object) {
    auto& s = slots_;
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    Slot& slot = s[index];
    slot.object = object;
    slot.valid = true;
    // A reused slot keeps its bumped generation: if the first id was {5, 1}, the next object there
    // gets {5, 2} and the old id stays absent.
    return {index, slot.generation};
}

void ObjectDB::invalidate(ObjectId id) {
    auto& s = slots_;
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    // A repeated call stops here, so the generation rises once per object.
    if (slot.generation != id.generation) return;
    slot.valid = false;
    ++slot.generation;
}

void ObjectDB::release(ObjectId id) {
    auto& s = slots_;
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    if (slot.object == nullptr) return;  // already released
    // The slot holds this id's object, live or marked (marking bumped the
    // generation once); anything else frees another object's slot.
    ENGINE_ASSERT(slot.valid ? slot.generation == id.generation : slot.generation == id.generation + 1, "object released with a stale id: the slot holds another object");
    if (slot.valid && slot.generation == id.generation) {
        slot.valid = false;
        ++slot.generation;
    }
    slot.object = nullptr;
    freeList_.push_back(id.index);
}

size_t ObjectDB::liveCount() {
    size_t n = 0;
    for (const Slot& slot : slots_)
        if (slot.valid) ++n;
    return n;
}

}  // namespace engine
