/*
 * Names 装备_锯齿叶 as the flag that 装备框架 sets at start and clears when the piece is destroyed.
 */
#include "skills_equipment/sawtooth_leaf.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "skills_equipment/equipment_record.h"

namespace game {

void AI_锯齿叶::describe(engine::ClassBuilder<AI_锯齿叶>& c) {
    c.field("Data_主属性", &AI_锯齿叶::Data_主属性);
}

bool& AI_锯齿叶::属性_开关(Data_单位主属性& 穿戴者) const {
    return 穿戴者.装备_锯齿叶;
}

}  // namespace game
