/*
 * Fills the name maps behind findBone, findSlot and findAnimation. It clears them first, so it can
 * run again as lists grow; among equal names the first keeps its index.
 */
#include "platform/animation/skeleton_data.h"

namespace engine {

void SkeletonData::index() {
    boneIndex_.clear();
    slotIndex_.clear();
    animationIndex_.clear();
    for (size_t i = 0; i < bones.size(); ++i) boneIndex_.emplace(bones[i].name, static_cast<int>(i));
    for (size_t i = 0; i < slots.size(); ++i) slotIndex_.emplace(slots[i].name, static_cast<int>(i));
    for (size_t i = 0; i < animations.size(); ++i) animationIndex_.emplace(animations[i].name, static_cast<int>(i));
}

}  // namespace engine
