/*
 * Drives a zombie whose stroke puts a timed status on a group instead of biting one unit. 更新_目标集判断
 * stores a single target through the half-reach test, and the shared state machine stops and
 * strikes on it. 响应_攻击 then scans the same row again with the full-reach test and picks its own
 * victims. In both scans the callback returns true to stop and false to go on.
 */
#include "behaviours/zombies/gardener_zombie.h"

#include "board/effect_follower_link.h"
#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/data/data_index.h"
#include "platform/data/template.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 4, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
    {"hit", 2, 动画计时::移动},
    {"bhit", 2, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 2, 动画计时::移动},
};

constexpr std::string_view k头部槽位[] = {"右眼", "右眼珠", "左眼", "左眼珠", "嘴", "头窝", "头发", "胡子", "帽子"};

constexpr float k除草剂时间 = 5;
// Shown over every poisoned unit while the herbicide lasts.
constexpr const char* k除草剂效果 = "除草剂效果";

}  // namespace

void AI_园丁僵尸::describe(engine::ClassBuilder<AI_园丁僵尸>& c) {
    c.field("音效_攻击", &AI_园丁僵尸::音效_攻击);
    c.field("音效_断肢", &AI_园丁僵尸::音效_断肢);
    c.field("音效_倒地", &AI_园丁僵尸::音效_倒地);
    c.field("物体_断肢_胳膊", &AI_园丁僵尸::物体_断肢_胳膊);
    c.field("物体_断肢_头部", &AI_园丁僵尸::物体_断肢_头部);
}

std::span<const 动画规格> AI_园丁僵尸::动画表() const {
    return k动画表;
}

std::span<const std::string_view> AI_园丁僵尸::判断_头部槽位() const {
    return k头部槽位;
}

bool AI_园丁僵尸::判断_目标判断(const Data_单位主属性& data) const {
    return 判断_近战可及(data);
}

// With a reach of 2 it halts for an enemy at 1 but sprays out to 2.
bool AI_园丁僵尸::判断_目标判断_检测(const Data_单位主属性& data) const {
    return 判断_近战可及(data, 0.5f);
}

void AI_园丁僵尸::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    // When the scan finds nothing, the target already held is left as it was.
    if (!r || !m || r->判断_行 == 0) return;
    // The first in list order, not the nearest.
    m->判断_行索引().遍历(*m, r->判断_行, r->判断_阵营, 判断_扫描范围(), [r, this](Data_单位主属性& d) {
        if (!判断_目标判断_检测(d)) return false;
        r->判断_当前目标 = &d;
        return true;
    });
}

void AI_园丁僵尸::响应_攻击() {
    Data_单位主属性& r = *记录();
    // A corpse keeps its strokes but sprays nothing.
    if (r.抗性_生命值 <= 判断_尸体生命值()) return;
    输出_随机音效(音效_攻击, 随机());
    // Called for its effects, the attack timer reset and the target refresh; the returned target
    // is not needed here.
    攻击_出手();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m || r.判断_行 == 0) return;
    const engine::DataIndex* 索引 = engine::DataIndex::current();
    const engine::Template* 效果模板 = 索引 ? 索引->find<engine::Template>(k除草剂效果) : nullptr;
    // No damage: the herbicide does its own harm, and poison-immune units refuse it.
    m->判断_行索引().遍历(*m, r.判断_行, r.判断_阵营, 判断_扫描范围(), [this, 效果模板](Data_单位主属性& d) {
        if (!判断_目标判断(d)) return false;
        输出::输出_状态(&d, "中毒_除草剂", k除草剂时间);
        // The status is read back after being applied, so a unit that refused it gets no effect.
        if (d.状态_中毒_除草剂 > 0) 生成_效果跟随(d, "中毒_除草剂", 效果模板);
        return false;
    });
}

}  // namespace game
