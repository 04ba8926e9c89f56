#pragma once

#include "platform/core/component.h"

namespace game {

// Destroys its object when the object's own animation calls 动画结束 by name
// (a frame event of that name at the animation's end).
class Data_动画控制 : public engine::Component {
    ENGINE_COMPONENT(Data_动画控制, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_动画控制>& c);

    void 动画结束();
};

}  // namespace game
