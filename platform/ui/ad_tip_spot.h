#pragma once

#include "platform/ui/widget.h"

namespace engine {

// Where the local advertising service's tips show in a scene: a rect of the
// screen canvas that covers nothing the player needs. It draws nothing and
// never catches the pointer. A scene without one shows tips at the bottom.
class AdTipSpot : public Widget {
    ENGINE_COMPONENT(AdTipSpot, Widget)
public:
    static void describe(ClassBuilder<AdTipSpot>& c);

    // The first active spot of the scene's screen canvases, or null.
    static const AdTipSpot* in(const Scene& scene);
};

}  // namespace engine
