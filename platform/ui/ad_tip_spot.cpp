/*
 * Looks through a scene's screen canvases in drawing order and returns the first spot that is
 * enabled, active and laid out.
 */
#include "platform/ui/ad_tip_spot.h"

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace engine {

void AdTipSpot::describe(ClassBuilder<AdTipSpot>&) {}

const AdTipSpot* AdTipSpot::in(const Scene& scene) {
    std::vector<AdTipSpot*> spots;
    // Canvases come lowest first, so a spot on the bottom one wins.
    for (Canvas* canvas : Canvas::inScene(scene)) {
        if (canvas->isWorld()) continue;
        spots.clear();
        canvas->gameObject().getComponentsInChildren(spots);
        for (const AdTipSpot* s : spots)
            if (s->enabled() && s->gameObject().activeInHierarchy() && s->laidOut()) return s;
    }
    return nullptr;
}

}  // namespace engine
