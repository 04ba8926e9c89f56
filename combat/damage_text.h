#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

// The number that pops out of a hit unit. Minimal form: the fields the record
// sets and a lifetime, so texts do not pile up; the text widget, motion and
// fading come with the presentation layer, which takes this class over.
class Data_伤害文字 : public engine::Component {
    ENGINE_COMPONENT(Data_伤害文字, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_伤害文字>& c);

    float 属性_伤害值 = 0;
    engine::Color 属性_颜色{1, 1, 1, 1};  // alpha unused
    float 属性_生命周期 = 1;              // seconds of game time left
    float 速度X = 0;
    float 速度Y = 0;
    float 速度Y下落 = 0;

    void update() override;
};

}  // namespace game
