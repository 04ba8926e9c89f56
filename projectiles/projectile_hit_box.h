#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace game {

class Data_子弹主属性;

// On an object with its own trigger volume: keeps the projectile record's
// 判断_当前目标集 equal to the units inside. No test of camp, row or health;
// a unit entering through two volumes is listed twice.
class Data_子弹碰撞主属性 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_子弹碰撞主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_子弹碰撞主属性>& c);

    engine::Ref<Data_子弹主属性> Data_主属性;

    void onTriggerEnter(engine::BoxVolume& other) override;
    void onTriggerExit(engine::BoxVolume& other) override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;
};

}  // namespace game
