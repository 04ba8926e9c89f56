#pragma once

#include "skills_equipment/equipment_frame.h"

namespace game {

// The flower sprig: while worn the unit counts as a flower for the blossom guard and the barrage.
class AI_插花 : public 装备框架 {
    ENGINE_COMPONENT(AI_插花, 装备框架)
public:
    static void describe(engine::ClassBuilder<AI_插花>& c);

    const char* 判断_名字() const override { return "插花"; }

protected:
    bool& 属性_开关(Data_单位主属性& 穿戴者) const override;
};

}  // namespace game
