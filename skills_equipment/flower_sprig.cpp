/*
 * Points the switching of 装备框架 at the wearer's 标签_花朵: set at start, cleared when the piece goes.
 */
#include "skills_equipment/flower_sprig.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "skills_equipment/equipment_record.h"

namespace game {

void AI_插花::describe(engine::ClassBuilder<AI_插花>& c) {
    c.field("Data_主属性", &AI_插花::Data_主属性);
}

bool& AI_插花::属性_开关(Data_单位主属性& 穿戴者) const {
    return 穿戴者.标签_花朵;
}

}  // namespace game
