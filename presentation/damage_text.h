#pragma once

#include "combat/damage_number.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

// The number that pops out of a hit unit: it rises, falls back, shrinks a
// little and vanishes after one second of game time. Created from the template
// "Obj_伤害文字" by the unit record, which sets the value and colour before
// the text starts. At game speed 0 it stands still and does not expire.
//
// Readable in a crowd: hits of one colour on one unit within the first
// 属性_合并时间 of a text's life add up in that text instead of popping a new
// one (a pea volley reads as one number that grows), and the number is drawn
// larger the more it says.
class Data_伤害文字 : public engine::Component, public 伤害数字显示 {
    ENGINE_COMPONENT(Data_伤害文字, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_伤害文字>& c);

    engine::Ref<engine::Text> UI_文字;
    float 属性_伤害值 = 0;
    engine::Color 属性_颜色{1, 1, 1, 1};  // alpha unused: the text is drawn at 0.8
    float 属性_生命周期 = 1;              // seconds of game time left
    float 速度X = 0;                      // world units per second
    float 速度Y = 0;                      // world units per second, up positive
    float 速度Y下落 = 0;                  // decrease of 速度Y per second
    float 属性_合并时间 = 0.3f;           // seconds of game time it takes more hits

    // Adds a hit to this text if it is still young: true when it took it.
    bool 事件_合并(float 数值, engine::Color 颜色) override;
    // Font size for a value: 24 px up to 10, growing to 40 px at 200 and more.
    static float 判断_字号(float 伤害值);

    // The value as shown: truncated towards zero, in decimal.
    static std::string 判断_显示文字(float 伤害值);

    void 设置_伤害数字(float 数值, engine::Color 颜色) override {
        属性_伤害值 = 数值;
        属性_颜色 = 颜色;
    }
    void start() override;
    void update() override;

private:
    float 年龄_ = 0;  // seconds of game time since it popped
    void 显示();
};

}  // namespace game
