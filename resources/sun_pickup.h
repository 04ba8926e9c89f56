#pragma once

#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"
#include "resources/pickup_kind.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A sun pickup: thrown up by a producer or fallen from the sky, collected by
// the pointer (or by itself when a produced one lands), then flying to the
// sun counter. Its value reaches the purse at the moment of pick-up.
class Data_阳光 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_阳光, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_阳光>& c);

    类型_阳光类型 属性_阳光类型 = 类型_阳光类型::生产;
    int 属性_阳光值 = 0;
    engine::Ref<engine::SpriteRenderer> 图像_阳光核心;
    engine::Ref<engine::SpriteRenderer> 图像_阳光光芒;  // may be absent: then nothing turns
    float 速度_X速度 = 0;                               // world units per second of battle time
    float 速度_Y速度 = 0;                               // up is positive
    float 位置_Y落点 = 0;
    音效列表 音效_收集;

    // Adds the value to the purse and starts the flight. Only a pickup not
    // already being collected is picked up: two of its volumes under the
    // pointer, or landing and pointer in one frame, add the value once.
    void 事件_拾取();

    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    void 更新_生产运动(float 步长);
    void 更新_天降运动(float 步长);
    void 更新_收集飞行(float dt);
};

}  // namespace game
