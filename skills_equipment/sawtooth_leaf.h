#pragma once

#include "skills_equipment/equipment_frame.h"

namespace game {

// The sawtooth leaf: while worn the unit record adds 25 to each hit's base damage.
class AI_锯齿叶 : public 装备框架 {
    ENGINE_COMPONENT(AI_锯齿叶, 装备框架)
public:
    static void describe(engine::ClassBuilder<AI_锯齿叶>& c);

    const char* 判断_名字() const override { return "锯齿叶"; }

protected:
    bool& 属性_开关(Data_单位主属性& 穿戴者) const override;
};

}  // namespace game
