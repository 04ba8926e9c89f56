/*
 * Supplies 状态_Buff_绿化带 as the timer that 效果跟随框架 tests each update to follow the unit or go.
 */
#include "skills_equipment/green_belt_effect.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"

namespace game {

void Buff_绿化带效果::describe(engine::ClassBuilder<Buff_绿化带效果>& c) {
    c.field("Data_主属性", &Buff_绿化带效果::Data_主属性);
}

float Buff_绿化带效果::判断_状态时间(const Data_单位主属性& 单位) const {
    return 单位.状态_Buff_绿化带;
}

}  // namespace game
