/*
 * Names 装备_绿叶印记 as the flag that 装备框架 sets at start and clears when the piece is destroyed.
 */
#include "skills_equipment/green_leaf_mark.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "skills_equipment/equipment_record.h"

namespace game {

void AI_绿叶印记::describe(engine::ClassBuilder<AI_绿叶印记>& c) {
    c.field("Data_主属性", &AI_绿叶印记::Data_主属性);
}

bool& AI_绿叶印记::属性_开关(Data_单位主属性& 穿戴者) const {
    return 穿戴者.装备_绿叶印记;
}

}  // namespace game
