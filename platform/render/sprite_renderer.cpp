/*
 * Binds the sprite's data field names to its members and lets code swap the picture.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/field_codec.h"

namespace engine {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("picture", &SpriteRenderer::picture);
    c.field("color", &SpriteRenderer::color);
    c.field("flipX", &SpriteRenderer::flipX);
    c.field("flipY", &SpriteRenderer::flipY);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.field("size", &SpriteRenderer::size);
}

// Pointer and name change together so they always agree; null clears both.
void SpriteRenderer::setPicture(const Picture* p) {
    picture.ptr = p;
    picture.name = p ? p->name : std::string();
}

}  // namespace engine
