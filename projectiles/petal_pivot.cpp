/*
 * Turns the ring of anchors a little each update; without a unit record it stands still.
 */
#include "projectiles/petal_pivot.h"

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"

namespace game {

void BAI_繁花守卫子弹支点::describe(engine::ClassBuilder<BAI_繁花守卫子弹支点>& c) {
    c.field("Data_主属性", &BAI_繁花守卫子弹支点::Data_主属性);
}

void BAI_繁花守卫子弹支点::update() {
    const Data_单位主属性* r = Data_主属性.get();
    if (!r) return;
    engine::Transform& t = transform();
    // At a frame time of 0.02 and a forward direction of 1 this is -1.6 degrees.
    t.setLocalRotation(t.localRotation() - 80 * Manager_游戏管理器::判断_游戏帧时间() * r->移动_前进方向);
}

}  // namespace game
