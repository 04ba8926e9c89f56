#include "game/register_classes.h"

#include "combat/damage_text.h"
#include "combat/game_manager.h"
#include "combat/melee_hit_box.h"
#include "combat/unit_record.h"
#include "platform/core/class_info.h"

namespace game {

void registerClasses() {
    auto& registry = engine::ClassRegistry::instance();
    // Combat core.
    registry.add<Data_单位主属性>();
    registry.add<Manager_游戏管理器>();
    registry.add<Data_近战碰撞主属性>();
    registry.add<Data_伤害文字>();
}

}  // namespace game
