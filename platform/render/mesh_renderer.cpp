#include "platform/render/mesh_renderer.h"

#include "platform/core/field_codec.h"

namespace engine {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("color", &MeshRenderer::color);
}

}  // namespace engine
