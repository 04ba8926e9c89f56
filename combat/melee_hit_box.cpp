/*
 * Turns trigger events into entries of the owner's target set, one added per enter and at most one
 * removed per exit.
 */
#include "combat/melee_hit_box.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"

namespace game {

void Data_近战碰撞主属性::describe(engine::ClassBuilder<Data_近战碰撞主属性>& c) {
    c.field("Data_主属性", &Data_近战碰撞主属性::Data_主属性);
}

void Data_近战碰撞主属性::onTriggerEnter(engine::BoxVolume& other) {
    Data_单位主属性* 主人 = Data_主属性.get();
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (主人 && 单位) 主人->判断_当前目标集.push_back(单位);
}

void Data_近战碰撞主属性::onTriggerExit(engine::BoxVolume& other) {
    Data_单位主属性* 主人 = Data_主属性.get();
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (!主人 || !单位) return;
    auto& 集 = 主人->判断_当前目标集;
    const engine::Ref<Data_单位主属性> 键(单位);
    for (auto it = 集.begin(); it != 集.end(); ++it)
        if (*it == 键) {
            // Stops after one entry: the erase invalidates the iterator, and a second entry stands
            // for another volume still inside.
            集.erase(it);
            return;
        }
}

}  // namespace game
