#pragma once

#include "platform/core/component.h"

namespace engine {

// Draws its object's subtree together, at sortingOrder among its siblings in
// the enclosing group (or the scene): nothing outside the group draws between
// its parts. Gameplay sets the order from depth (-100 x world y).
class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup, Component)
public:
    static void describe(ClassBuilder<SortingGroup>& c);

    int sortingOrder = 0;
};

}  // namespace engine
