/*
 * Adapts the shared pea plant to one that can begin in "redy": it has its own animation table and
 * field list, and may raise the record's experience gain as it picks its first state. Targeting,
 * firing and levelling run in the base.
 */
#include "behaviours/plants/pea_shooter.h"

#include "cards_ui/battle_ui_manager.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

// Repeats the base table with "redy" added, since this table replaces the base's rather than
// extending it.
constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"attack", 4, 动画计时::攻击},
    {"hit", 3, 动画计时::移动},
    {"bhit", 3, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 4, 动画计时::移动},
};

}  // namespace

void AI_豌豆射手::describe(engine::ClassBuilder<AI_豌豆射手>& c) {
    c.field("Data_等级", &AI_豌豆射手::Data_等级);
    c.field("图像_1级", &AI_豌豆射手::图像_1级);
    c.field("图像_2级", &AI_豌豆射手::图像_2级);
    c.field("图像_3级", &AI_豌豆射手::图像_3级);
    c.field("图像_4级", &AI_豌豆射手::图像_4级);
    c.field("音效_攻击", &AI_豌豆射手::音效_攻击);
    c.field("音效_升级", &AI_豌豆射手::音效_升级);
    c.field("物体_子弹", &AI_豌豆射手::物体_子弹);
    c.field("物体_升级", &AI_豌豆射手::物体_升级);
}

std::span<const 动画规格> AI_豌豆射手::动画表() const {
    return k动画表;
}

std::string AI_豌豆射手::判断_初始状态() {
    Data_单位主属性& r = *记录();
    std::string 开场 = 判断_种下状态();
    // Only a start in "redy" can earn the bonus below, which turns a gain of 10 into 13.
    if (开场 != "redy") return 开场;
    // Only here, and 状态_初始化 is set at the end of the first start: at most once per plant.
    if (const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get(); ui && ui->被动技能_晋升) r.经验_经验获取 *= 1.3f;
    return 开场;
}

}  // namespace game
