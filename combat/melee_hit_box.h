#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;

// On a unit's strike-reach trigger volume: keeps the owner's 判断_当前目标集
// equal to the units whose volumes are inside. No filtering here; the owner's
// target test judges camp, health and row when it reads the set.
class Data_近战碰撞主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_近战碰撞主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_近战碰撞主属性>& c);

    engine::Ref<Data_单位主属性> Data_主属性;  // the owner

    // A unit entering through two of its volumes is listed twice and must
    // leave twice. One destroyed inside never leaves: its entry reads absent.
    void onTriggerEnter(engine::BoxVolume& other) override;
    void onTriggerExit(engine::BoxVolume& other) override;
};

}  // namespace game
