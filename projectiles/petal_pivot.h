#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;

// Turns the blossom guard's ring of petal anchors: 80 degrees per second of
// battle time, clockwise for a guard facing +x.
class BAI_繁花守卫子弹支点 : public engine::Component {
    ENGINE_COMPONENT(BAI_繁花守卫子弹支点, engine::Component)
public:
    static void describe(engine::ClassBuilder<BAI_繁花守卫子弹支点>& c);

    engine::Ref<Data_单位主属性> Data_主属性;  // the guard's unit record

    void update() override;
};

}  // namespace game
