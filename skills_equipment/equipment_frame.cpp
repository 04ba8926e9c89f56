/*
 * Switches one flag of a wearer on at start and off at destruction, with the subclass choosing the
 * flag. The record must know its wearer before start runs, because the wearer is read just once,
 * there.
 */
#include "skills_equipment/equipment_frame.h"

#include <string>

#include "combat/unit_record.h"
#include "skills_equipment/equipment_record.h"

namespace game {

void 装备框架::start() {
    const Data_装备主属性* 记录 = Data_主属性.get();
    Data_单位主属性* 穿戴者 = 记录 ? 记录->Data_主属性.get() : nullptr;
    // Leaves 穿戴者_ empty, so onDestroy has no flag to clear.
    if (!穿戴者) return;
    穿戴者_ = 穿戴者;
    属性_开关(*穿戴者) = true;
}

void 装备框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    const Data_装备主属性* 记录 = Data_主属性.get();
    if (!记录 || &记录->gameObject() != &gameObject())
        problems.push_back({"Data_主属性", "not the equipment record of this object: the piece would never switch its property"});
    else if (记录->属性_名字 != 判断_名字())
        problems.push_back({"属性_名字", "\"" + 记录->属性_名字 + "\" on the piece " + 判断_名字() + ": the card of that name would attach this piece", "Data_装备主属性"});
}

void 装备框架::onDestroy() {
    if (Data_单位主属性* 穿戴者 = 穿戴者_.get()) 属性_开关(*穿戴者) = false;
}

}  // namespace game
