/*
 * Destroys what enters, climbing to the owning unit first; the destroyed() check stops a second
 * volume of that unit from asking again.
 */
#include "board/destroy_boundary.h"

#include "combat/unit_record.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"

namespace game {

void Data_边界销毁::onTriggerEnter(engine::BoxVolume& other) {
    engine::GameObject* 物体 = &other.gameObject();
    if (Data_单位主属性* 单位 = 物体->getComponentInParent<Data_单位主属性>()) 物体 = &单位->gameObject();
    if (!物体->destroyed()) scene().destroy(物体);
}

}  // namespace game
