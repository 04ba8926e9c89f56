/*
 * Supplies 状态_中毒_除草剂 as the remaining time; once it is no longer positive, 效果跟随框架 destroys the
 * effect.
 */
#include "skills_equipment/herbicide_effect.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"

namespace game {

void Buff_除草剂效果::describe(engine::ClassBuilder<Buff_除草剂效果>& c) {
    c.field("Data_主属性", &Buff_除草剂效果::Data_主属性);
}

float Buff_除草剂效果::判断_状态时间(const Data_单位主属性& 单位) const {
    return 单位.状态_中毒_除草剂;
}

}  // namespace game
