/*
 * Fills the shared class registry with the game's component types, one explicit add call for each,
 * then sets up the template checks and the setting ranges. It takes and returns nothing: its whole
 * effect is on state reached through the registry and the two closing calls. Both program entries
 * call it once the command line is accepted and before the Application is constructed, and the
 * template fuzz target calls it before loading the data index. No type is found automatically, so
 * a new component needs its header among the includes and its own add line.
 */
#include "game/register_classes.h"

#include "behaviours/plants/bamboo_gunner.h"
#include "behaviours/plants/blossom_guard.h"
#include "behaviours/plants/boxing_cabbage.h"
#include "behaviours/plants/cabbage_thrower.h"
#include "behaviours/plants/melon_thrower.h"
#include "behaviours/plants/nut_wall.h"
#include "behaviours/plants/pea_shooter.h"
#include "behaviours/plants/pea_warrior.h"
#include "behaviours/plants/potato_mine.h"
#include "behaviours/plants/sapling.h"
#include "behaviours/plants/sunflower.h"
#include "behaviours/plants/sword_bamboo.h"
#include "behaviours/plants/twin_flower.h"
#include "behaviours/zombies/common_zombie.h"
#include "behaviours/zombies/flag_zombie.h"
#include "behaviours/zombies/gardener_zombie.h"
#include "behaviours/zombies/giant_zombie.h"
#include "behaviours/zombies/newspaper_zombie.h"
#include "behaviours/zombies/rugby_zombie.h"
#include "behaviours/zombies/tennis_zombie.h"
#include "board/defeat_boundary.h"
#include "board/destroy_boundary.h"
#include "board/map_cell.h"
#include "board/map_column.h"
#include "board/map_row.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "cards_ui/card_catalogue.h"
#include "cards_ui/card_filter_box.h"
#include "cards_ui/counter_feedback.h"
#include "cards_ui/option_box.h"
#include "cards_ui/picture_manager.h"
#include "cards_ui/placement_preview.h"
#include "cards_ui/setting_toggle.h"
#include "cards_ui/start_check.h"
#include "combat/game_manager.h"
#include "combat/melee_hit_box.h"
#include "combat/unit_record.h"
#include "front_end/almanac.h"
#include "front_end/almanac_entry.h"
#include "front_end/level_manager.h"
#include "front_end/main_menu_ui_manager.h"
#include "front_end/play_time_break.h"
#include "front_end/quit_button.h"
#include "front_end/setting_ranges.h"
#include "front_end/text_translation.h"
#include "platform/core/class_info.h"
#include "platform/data/template_check.h"
#include "presentation/animation_control.h"
#include "presentation/animation_sound.h"
#include "presentation/camera_manager.h"
#include "presentation/damage_text.h"
#include "presentation/destroy_at_animation_end.h"
#include "presentation/effect_animation.h"
#include "presentation/health_bar.h"
#include "presentation/larger_text.h"
#include "presentation/severed_limb.h"
#include "projectiles/bamboo_shell.h"
#include "projectiles/barrage_petal.h"
#include "projectiles/blossom_guard_petal.h"
#include "projectiles/cabbage_shell.h"
#include "projectiles/melon_shell.h"
#include "projectiles/pea_projectile.h"
#include "projectiles/petal_pivot.h"
#include "projectiles/projectile_hit_box.h"
#include "projectiles/projectile_record.h"
#include "projectiles/tennis_ball.h"
#include "resources/chlorophyll_pickup.h"
#include "resources/sun_pickup.h"
#include "skills_equipment/blossom_barrage.h"
#include "skills_equipment/equipment_record.h"
#include "skills_equipment/flower_sprig.h"
#include "skills_equipment/green_belt_effect.h"
#include "skills_equipment/green_leaf_mark.h"
#include "skills_equipment/herbicide_effect.h"
#include "skills_equipment/nut_shell.h"
#include "skills_equipment/rake.h"
#include "skills_equipment/sawtooth_leaf.h"
#include "skills_equipment/skill_record.h"
#include "skills_equipment/watering_can.h"
#include "skills_equipment/watering_can_effect.h"
#include "waves/panel_sound.h"
#include "waves/spawner.h"
#include "waves/wave_progress_bar.h"

namespace game {

// The program entries reach this once, and the template fuzz target calls it from a static's
// initialiser, so each of them runs it a single time. There is no guard here against a second
// call.
void registerClasses() {
    // The reference matters: the add calls must reach the shared registry, not a local copy of it.
    auto& registry = engine::ClassRegistry::instance();
    // Combat core.
    registry.add<Data_单位主属性>();
    // The type is a template argument, so a misspelt class or a missing include stops the build. A
    // forgotten add line still compiles, which makes this list the place to look when a class is
    // unknown to the data loader.
    registry.add<Manager_游戏管理器>();
    registry.add<Data_近战碰撞主属性>();
    // Presentation.
    registry.add<Data_生命值条>();
    registry.add<Data_伤害文字>();
    registry.add<Data_断肢主属性>();
    registry.add<Data_动画音效>();
    registry.add<Data_效果动画主属性>();
    registry.add<Data_动画控制>();
    registry.add<Data_动画结束销毁>();
    registry.add<Manager_镜头管理器>();
    // Board and battle UI.
    registry.add<Data_地图行主属性>();
    registry.add<Data_地图列主属性>();
    registry.add<Data_失败边界>();
    registry.add<Data_边界销毁>();
    registry.add<Manager_UI管理器>();
    registry.add<Data_UI_选项框>();
    registry.add<Data_UI_计数器反馈>();
    registry.add<Data_种植预览>();
    registry.add<Data_UI_开战检查>();
    registry.add<Data_UI_卡牌筛选框>();
    registry.add<Data_UI_卡牌目录>();
    registry.add<Data_UI_设置开关>();
    registry.add<Data_UI_放大文字>();
    // Cards and map cells.
    registry.add<Data_UI_卡牌>();
    registry.add<Manager_图片管理器>();
    registry.add<Data_地图格子>();
    // Behaviours and projectiles; their data checks run when the data loads.
    registry.add<AI_普通僵尸>();
    registry.add<AI_旗帜僵尸>();
    registry.add<AI_读报僵尸>();
    registry.add<AI_橄榄球僵尸>();
    registry.add<AI_园丁僵尸>();
    registry.add<AI_巨人僵尸>();
    registry.add<AI_网球僵尸>();
    registry.add<AI_豌豆射手>();
    registry.add<AI_豌豆战士>();
    registry.add<AI_树苗>();
    registry.add<AI_向日葵>();
    registry.add<AI_土豆地雷>();
    registry.add<AI_卷心菜投手>();
    registry.add<AI_西瓜投手>();
    registry.add<AI_拳击白菜>();
    registry.add<AI_坚果墙>();
    registry.add<AI_双生花>();
    registry.add<AI_剑竹>();
    registry.add<Data_子弹主属性>();
    registry.add<Data_子弹碰撞主属性>();
    registry.add<BAI_豌豆射手子弹>();
    registry.add<BAI_卷心菜投手子弹>();
    registry.add<BAI_西瓜投手子弹>();
    registry.add<BAI_网球僵尸子弹>();
    // From here a behaviour stands next to the BAI_ types that share its name, whereas the lines
    // above list the behaviours first and their BAI_ types after them.
    registry.add<AI_竹笋炮手>();
    registry.add<BAI_竹笋炮手子弹>();
    registry.add<AI_繁花守卫>();
    registry.add<BAI_繁花守卫子弹>();
    registry.add<BAI_繁花守卫子弹支点>();
    // Front end: menu, translations, level select, play-time break.
    registry.add<Manager_主界面UI管理器>();
    registry.add<Data_UI_退出按钮>();
    registry.add<Data_文字翻译>();
    registry.add<Data_图鉴条目>();
    registry.add<Data_UI_图鉴>();
    // This class and the next carry none of the Manager_, Data_ or AI_ prefixes, so a search by
    // prefix misses them.
    registry.add<LevelManager>();
    registry.add<TimeGame>();
    // Pickups and the spawner.
    registry.add<Data_阳光>();
    registry.add<Data_叶绿素>();
    registry.add<Data_刷怪器>();
    registry.add<Data_UI_波数进度>();
    registry.add<Data_UI_面板音效>();
    // Equipment.
    registry.add<Data_装备主属性>();
    registry.add<AI_坚果壳>();
    // The AI_ prefix does not mark one group: it is used for the behaviours above, here for
    // equipment and below for skills. Search for the full class name when checking whether a type
    // is registered.
    registry.add<AI_插花>();
    registry.add<AI_绿叶印记>();
    registry.add<AI_锯齿叶>();
    // Skills and the effects that follow a unit's status.
    registry.add<Data_技能主属性>();
    registry.add<AI_水壶>();
    registry.add<AI_钉耙>();
    registry.add<Buff_水壶效果>();
    registry.add<Buff_除草剂效果>();
    registry.add<Buff_绿化带效果>();
    registry.add<AI_繁花轰击>();
    // Kept beside the skill that shares its name, not with the other BAI_ types further up.
    registry.add<BAI_繁花轰击子弹>();
    // Part of registration so that the checks are in place before data is read: the template fuzz
    // target loads the game's data straight after this function returns.
    engine::registerTemplateChecks();
    // Called here so that one call gives every caller the classes, the checks and the ranges
    // together.
    registerSettingRanges();
}

}  // namespace game
