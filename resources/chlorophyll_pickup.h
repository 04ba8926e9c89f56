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

// A chlorophyll pickup: the sun pickup's twin for the second currency. It
// feeds the purse's chlorophyll and flies to the chlorophyll counter, and its
// flight runs on battle time: it stops in mid-air while the game is paused.
class Data_叶绿素 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_叶绿素, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_叶绿素>& c);

    类型_叶绿素类型 属性_叶绿素类型 = 类型_叶绿素类型::生产;
    int 属性_叶绿素值 = 0;
    engine::Ref<engine::SpriteRenderer> 图像_叶绿素核心;
    engine::Ref<engine::SpriteRenderer> 图像_叶绿素光芒;  // may be absent: then nothing turns
    float 速度_X速度 = 0;                                 // world units per second of battle time
    float 速度_Y速度 = 0;                                 // up is positive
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
    void 更新_收集飞行(float 步长);
};

}  // namespace game
