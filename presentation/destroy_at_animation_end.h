#pragma once

#include "platform/core/component.h"

namespace game {

// The same as Data_动画控制 under the other name the templates use: destroys
// its object when its animation calls 动画结束.
class Data_动画结束销毁 : public engine::Component {
    ENGINE_COMPONENT(Data_动画结束销毁, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_动画结束销毁>& c);

    void 动画结束();
};

}  // namespace game
