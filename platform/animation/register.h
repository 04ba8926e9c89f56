#pragma once

namespace engine {

// The skeleton resource kind ("skeleton", data/skeletons/*.json). Call before
// the data index loads.
void registerAnimationResourceKinds();
// The component classes data may name (SkeletonAnimation).
void registerAnimationClasses();

}  // namespace engine
