#pragma once

#include "skills_equipment/equipment_frame.h"

namespace game {

// The green-leaf mark: while worn the unit record adds 0.1 to the attack-damage modifier and the armour break, and 10 armour on a leaf-tagged unit.
class AI_绿叶印记 : public 装备框架 {
    ENGINE_COMPONENT(AI_绿叶印记, 装备框架)
public:
    static void describe(engine::ClassBuilder<AI_绿叶印记>& c);

    const char* 判断_名字() const override { return "绿叶印记"; }

protected:
    bool& 属性_开关(Data_单位主属性& 穿戴者) const override;
};

}  // namespace game
