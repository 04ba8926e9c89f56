#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A material colour and nothing else. A skeleton is tinted by the colour of
// the first direct child of its object that carries one (multiplied by each
// slot's own colour); the gameplay tints units, fades effects and flashes hurt
// units through it. Channels above 1 brighten.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer, Component)
public:
    static void describe(ClassBuilder<MeshRenderer>& c);

    Color color;
};

}  // namespace engine
