/*
 * Keeps one process-wide list of awoken canvases and picks from it what a scene draws, in order.
 * awake() adds a canvas with a rising serial; inScene() filters and sorts, and prunes dead entries
 * as it goes.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/pointer.h"

namespace engine {
namespace {
// Every canvas ever awoken; dead entries read as absent and are dropped on the
// next scan, so no scene has to tell us it went away.
std::vector<Ref<Canvas>>& registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}
uint64_t nextSerial = 1;
}  // namespace

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("space", &Canvas::space);
    c.field("sortOrder", &Canvas::sortOrder);
    c.field("size", &Canvas::size);
    c.field("pivot", &Canvas::pivot);
    c.field("pixelsPerUnit", &Canvas::pixelsPerUnit);
}

UiRect Canvas::rect() const {
    if (space == Space::Screen) return {0, 0, kLogicalWidth, kLogicalHeight};
    return {0, 0, size.x, size.y};
}

// With size 100 x 100, pivot 0.5 and 60 pixels per unit, pixel (110, 50) becomes local (1, 0) and
// (50, -10) becomes (0, 1).
Vec2 Canvas::canvasToWorld(Vec2 p) const {
    // Zero or less would divide by zero or mirror the canvas.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    Vec2 local{(p.x - pivot.x * size.x) / ppu, -(p.y - pivot.y * size.y) / ppu};
    return transform().transformPoint(local);
}

void Canvas::awake() {
    serial_ = nextSerial++;
    registry().push_back(Ref<Canvas>(this));
}

std::vector<Canvas*> Canvas::inScene(const Scene& scene) {
    auto& all = registry();
    std::vector<Canvas*> out;
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i].get();
        if (!c) continue;
        // Compacts in place before the scene filter, so live canvases of other scenes or switched
        // off stay listed.
        all[kept++] = all[i];
        if (&c->scene() != &scene || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        out.push_back(c);
    }
    all.resize(kept);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
