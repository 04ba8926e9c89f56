#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace engine {

// Draws one picture at its object's transform, the picture's pivot on the
// object's position. Draw order: see DrawList.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer, Component)
public:
    static void describe(ClassBuilder<SpriteRenderer>& c);

    PictureRef picture;
    // Multiplies the picture; channels above 1 brighten.
    Color color;
    // Mirrors about the pivot.
    bool flipX = false;
    bool flipY = false;
    // Higher draws later (in front) within the same sorting group.
    int sortingOrder = 0;
    // World units the picture's viewBox is stretched to; null = its own size.
    std::optional<Vec2> size;

    // From code (a sprite-sheet entry); null draws nothing.
    void setPicture(const Picture* p);
};

}  // namespace engine
