/*
 * Turns the trigger contacts of a projectile's hit box into entries in the target list on its
 * record. Entering appends the unit and leaving takes one entry out, so the list keeps the order
 * of arrival. A volume whose object has no unit record is ignored.
 */
#include "projectiles/projectile_hit_box.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"
#include "projectiles/projectile_record.h"

namespace game {

void Data_子弹碰撞主属性::describe(engine::ClassBuilder<Data_子弹碰撞主属性>& c) {
    c.field("Data_主属性", &Data_子弹碰撞主属性::Data_主属性);
}

void Data_子弹碰撞主属性::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (P && 单位) P->判断_当前目标集.push_back(单位);
}

void Data_子弹碰撞主属性::onTriggerExit(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (!P || !单位) return;
    auto& 集 = P->判断_当前目标集;
    const engine::Ref<Data_单位主属性> 键(单位);
    for (auto it = 集.begin(); it != 集.end(); ++it)
        if (*it == 键) {
            // Only the first match goes, so a unit listed twice stays a target until its second
            // volume leaves. The return is needed too: erase invalidates the iterator.
            集.erase(it);
            return;
        }
}

void Data_子弹碰撞主属性::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!Data_主属性.get()) problems.push_back({"Data_主属性", "not set: the projectile record this hit box reports to"});
    if (!gameObject().getComponent<engine::BoxVolume>()) problems.push_back({"", "the projectile hit box needs a BoxVolume on its own object"});
}

}  // namespace game
