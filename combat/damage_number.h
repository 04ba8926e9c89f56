#pragma once

#include "platform/core/math.h"

namespace game {

// What shows the number that pops out of a hit or healed unit. The unit
// record instantiates "Obj_伤害文字" and hands the value and colour to the
// first component of the copy that shows them (the presentation's damage
// text), so the combat rules need not know how it is drawn.
class 伤害数字显示 {
public:
    virtual ~伤害数字显示() = default;
    virtual void 设置_伤害数字(float 数值, engine::Color 颜色) = 0;
    // Takes one more hit into the number already shown, when it still may
    // (a volley reads as one growing number): true when it took it.
    virtual bool 事件_合并(float 数值, engine::Color 颜色) = 0;
};

}  // namespace game
