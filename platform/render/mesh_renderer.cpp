/*
 * Registers the tint and outline fields by name; DrawList reads their values when it emits a
 * skeleton.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/field_codec.h"

namespace engine {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("color", &MeshRenderer::color);
    c.field("outlineWidth", &MeshRenderer::outlineWidth);
    c.field("outlineColor", &MeshRenderer::outlineColor);
}

}  // namespace engine
