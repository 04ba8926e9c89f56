#include "game/register_classes.h"

#include "behaviours/plants/pea_shooter.h"
#include "behaviours/plants/pea_warrior.h"
#include "behaviours/template_check.h"
#include "behaviours/zombies/common_zombie.h"
#include "combat/damage_text.h"
#include "combat/game_manager.h"
#include "combat/melee_hit_box.h"
#include "combat/unit_record.h"
#include "platform/core/class_info.h"
#include "projectiles/pea_projectile.h"
#include "projectiles/projectile_hit_box.h"
#include "projectiles/projectile_record.h"

namespace game {

void registerClasses() {
    auto& registry = engine::ClassRegistry::instance();
    // Combat core.
    registry.add<Data_单位主属性>();
    registry.add<Manager_游戏管理器>();
    registry.add<Data_近战碰撞主属性>();
    registry.add<Data_伤害文字>();
    // Behaviours and projectiles; their data checks run when the data loads.
    registry.add<AI_普通僵尸>();
    registry.add<AI_豌豆射手>();
    registry.add<AI_豌豆战士>();
    registry.add<Data_子弹主属性>();
    registry.add<Data_子弹碰撞主属性>();
    registry.add<BAI_豌豆射手子弹>();
    registerTemplateChecks();
}

}  // namespace game
