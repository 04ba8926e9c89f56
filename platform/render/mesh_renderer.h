#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A material colour and nothing else. A skeleton is tinted by the colour of
// the first direct child of its object that carries one (multiplied by each
// slot's own colour); the gameplay tints units, fades effects and flashes hurt
// units through it. Channels above 1 brighten. With an outline width each of
// the skeleton's pictures is first drawn again behind it, grown by that many
// world units on each side about its centre, in the outline tint: a rim.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer, Component)
public:
    static void describe(ClassBuilder<MeshRenderer>& c);

    Color color;
    float outlineWidth = 0;
    Color outlineColor{3, 3, 3, 1};
};

}  // namespace engine
