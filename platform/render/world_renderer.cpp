#include "platform/render/world_renderer.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_context.h"

namespace engine {

Color WorldRenderer::clearColor(const Scene& scene) {
    if (Camera* cam = Camera::mainIn(scene)) return cam->background;
    return kDefaultBackground;
}

void WorldRenderer::render(const Scene& scene, RenderContext& context) {
    Camera* cam = Camera::mainIn(scene);
    Affine2 view = cam ? cam->worldToScreenTransform() : Camera::worldToScreenTransform({0, 0}, 6);
    list_.build(scene);
    for (const DrawCommand& c : list_.commands()) context.drawPicture(*c.picture, view * c.world, c.tint);
}

}  // namespace engine
