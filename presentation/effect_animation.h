#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A one-shot animated effect: plays its animation when it starts and removes
// its object at the animation's "DEATH" frame event.
class Data_效果动画主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_效果动画主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_效果动画主属性>& c);

    engine::Ref<engine::SkeletonAnimation> Data_Arm;
    std::string 属性_初始动画;

    void start() override;
};

}  // namespace game
