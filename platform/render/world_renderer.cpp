/*
 * Draws the sorted draw list through the camera. An accelerated context gets every picture each
 * frame; with the software rasteriser, frame_ is compared with last_ to age the unchanged front
 * run, and with kept_ to decide whether the stored layer can replace drawing it.
 */
#include "platform/render/world_renderer.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_context.h"

namespace engine {

Color WorldRenderer::clearColor(const Scene& scene) {
    if (Camera* cam = Camera::mainIn(scene)) return cam->background;
    return kDefaultBackground;
}

// Exact comparison: even a sub-pixel move or slight tint change counts as different.
bool WorldRenderer::Drawn::operator==(const Drawn& o) const {
    const Affine2 &m = toScreen, &n = o.toScreen;
    return picture == o.picture && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty && tint.r == o.tint.r && tint.g == o.tint.g &&
           tint.b == o.tint.b && tint.a == o.tint.a;
}

void WorldRenderer::render(const Scene& scene, RenderContext& context) {
    Camera* cam = Camera::mainIn(scene);
    Affine2 view = cam ? cam->worldToScreenTransform() : Camera::worldToScreenTransform({0, 0}, 6);
    list_.build(scene);
    restored_ = 0;
    if (!context.softwareRasterising()) {
        // Forgets the run, so a later software frame cannot restore an outdated layer.
        kept_.clear();
        for (const DrawCommand& c : list_.commands()) context.drawPicture(*c.picture, view * c.world, c.tint);
        return;
    }
    frame_.clear();
    for (const DrawCommand& c : list_.commands()) frame_.push_back({c.picture, view * c.world, c.tint});
    auto common = [this](const std::vector<Drawn>& other) {
        size_t n = 0;
        while (n < frame_.size() && n < other.size() && frame_[n] == other[n]) ++n;
        return n;
    };
    // How many frames running each picture of the still run has stood
    // where it is; the layer ends where they stop having settled.
    const size_t still = common(last_);
    // Cuts ages at the first difference; the later resize restarts the rest at 0. If picture 2 of
    // 5 moves, 0 and 1 keep their ages while 2, 3 and 4 start over.
    ages_.resize(still);
    for (int& age : ages_) ++age;
    size_t settled = 0;
    while (settled < still && ages_[settled] >= kSettledFrames) ++settled;
    ages_.resize(frame_.size(), 0);
    size_t first = 0, keepAfter = 0;
    // The whole kept run must match, since the layer is one image; restoreLayer() comes last
    // because it acts on the context.
    if (!kept_.empty() && context.layerKept() && common(kept_) == kept_.size() && context.restoreLayer()) {
        first = restored_ = kept_.size();
        // More of the back settled since: keep the longer run.
        if (settled > first) {
            keepAfter = settled;
            kept_.assign(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(keepAfter));
        }
    } else {
        // Keep the run that settled, once it is drawn.
        context.dropLayer();
        keepAfter = settled;
        kept_.assign(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(keepAfter));
    }
    for (size_t i = first; i < frame_.size(); ++i) {
        const Drawn& d = frame_[i];
        context.drawPicture(*d.picture, d.toScreen, d.tint);
        // Captured when exactly keepAfter pictures are down, before any unsettled one is drawn; 0
        // never matches.
        if (i + 1 == keepAfter) context.keepLayer();
    }
    std::swap(last_, frame_);
}

}  // namespace engine
