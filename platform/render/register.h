#pragma once

namespace engine {

// The resource kinds "picture" (data/pictures/*.svg) and "spritesheet"
// (data/spritesheets/*.json). Call before the data index loads.
void registerRenderResourceKinds();
// The component classes data may name (SpriteRenderer, SortingGroup,
// MeshRenderer, Camera).
void registerRenderClasses();

}  // namespace engine
