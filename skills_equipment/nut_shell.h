#pragma once

#include "skills_equipment/equipment_frame.h"

namespace game {

// The nut shell: while worn the unit record adds 20 armour.
class AI_坚果壳 : public 装备框架 {
    ENGINE_COMPONENT(AI_坚果壳, 装备框架)
public:
    static void describe(engine::ClassBuilder<AI_坚果壳>& c);

    const char* 判断_名字() const override { return "坚果壳"; }

protected:
    bool& 属性_开关(Data_单位主属性& 穿戴者) const override;
};

}  // namespace game
