#include "skills_equipment/equipment_frame.h"

#include "combat/unit_record.h"
#include "skills_equipment/equipment_record.h"

namespace game {

void 装备框架::start() {
    const Data_装备主属性* 记录 = Data_主属性.get();
    Data_单位主属性* 穿戴者 = 记录 ? 记录->Data_主属性.get() : nullptr;
    if (!穿戴者) return;
    穿戴者_ = 穿戴者;
    属性_开关(*穿戴者) = true;
}

void 装备框架::onDestroy() {
    if (Data_单位主属性* 穿戴者 = 穿戴者_.get()) 属性_开关(*穿戴者) = false;
}

}  // namespace game
