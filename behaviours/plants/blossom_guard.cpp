#include "behaviours/plants/blossom_guard.h"

#include <algorithm>

#include "combat/game_manager.h"
#include "combat/neighbour_rows.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "projectiles/blossom_guard_petal.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
    {"spell", 1, 动画计时::攻击},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr size_t k花瓣上限 = 8;
constexpr float k最高花朵等级 = 10;

}  // namespace

void AI_繁花守卫::describe(engine::ClassBuilder<AI_繁花守卫>& c) {
    c.field("音效_攻击", &AI_繁花守卫::音效_攻击);
    c.field("子弹_子弹集", &AI_繁花守卫::子弹_子弹集);
    c.field("子弹_子弹位置", &AI_繁花守卫::子弹_子弹位置);
    c.field("物体_子弹", &AI_繁花守卫::物体_子弹);
    c.field("技能_间隔上限", &AI_繁花守卫::技能_间隔上限);
    c.field("技能_间隔", &AI_繁花守卫::技能_间隔);
    c.method("更新_子弹更新", &AI_繁花守卫::更新_子弹更新);
}

std::span<const 动画规格> AI_繁花守卫::动画表() const {
    return k动画表;
}

std::string AI_繁花守卫::判断_初始状态() {
    return 判断_种下状态();
}

size_t AI_繁花守卫::判断_花瓣上限() const {
    return std::min(k花瓣上限, 子弹_子弹位置.size());
}

void AI_繁花守卫::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) {
        r.动画_当前动画 = "death";  // the glow keeps its last display
        return;
    }
    if (engine::SkeletonAnimation* s = 骨骼()) s->setSlotDisplay("光芒", 判断_技能充满() ? 0 : -1);
}

void AI_繁花守卫::更新_子弹更新() {
    std::erase_if(子弹_子弹集, [](const engine::Ref<BAI_繁花守卫子弹>& p) { return !p.get(); });
    // A petal leaving the ring moves the ones after it one place down.
    for (size_t i = 0; i < 子弹_子弹集.size(); ++i) {
        BAI_繁花守卫子弹* p = 子弹_子弹集[i].get();
        if (p->状态_子弹状态 != 繁花守卫子弹状态::环绕) continue;
        // More petals than anchors only with a list edited at run time.
        p->Data_目标 = i < 子弹_子弹位置.size() ? 子弹_子弹位置[i] : engine::ObjectRef();
    }
}

bool AI_繁花守卫::判断_晕厥不打断(std::string_view 状态) const {
    return 状态 == "spell" || 行为框架::判断_晕厥不打断(状态);
}

void AI_繁花守卫::更新_状态机() {
    Data_单位主属性& r = *记录();
    if (技能_间隔上限 > 技能_间隔) 技能_间隔 += 帧时间() * r.状态_全局动画 * r.状态_攻击动画;
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        // No target needed: the ring fills whether or not an enemy is near.
        if (r.攻击_间隔 >= r.攻击_间隔上限 && 子弹_子弹集.size() < 判断_花瓣上限()) 切换状态("attack");
    } else if (状态 == "attack") {
        if (r.状态_无法攻击) 切换状态("stand");
    }
}

const 帧事件表& AI_繁花守卫::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_繁花守卫::攻击_发射, {"attack"}},
                                                   {"REDY_END", &AI_繁花守卫::响应_回到站立, {"redy"}},
                                                   {"SPELL_END", &AI_繁花守卫::响应_回到站立, {"spell"}},
                                               });
    return 表;
}

void AI_繁花守卫::攻击_发射() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 0;
    输出_随机音效(音效_攻击, 随机());
    if (!物体_子弹) return;
    engine::GameObject* o = engine::instantiate(*物体_子弹.get(), transform().position() + engine::Vec2{0, 2}, 0);
    if (!o) return;
    Data_子弹主属性* P = o->getComponent<Data_子弹主属性>();
    auto* 花瓣 = o->getComponent<BAI_繁花守卫子弹>();
    if (!P || !花瓣) {
        scene().destroy(o);  // refused when the data loads
        return;
    }
    P->判断_主人 = &r;
    P->判断_阵营 = r.判断_阵营;
    // On the camp's projectile layer like every shooter's shot, so the petal
    // meets the enemies of either camp's guard.
    输出::输出_阵营_子弹(P, r.判断_阵营);
    P->抗性_生命值_上限 = 1;
    P->抗性_生命值 = 1;
    P->移动_移动速度 = 7;
    子弹_子弹集.push_back(花瓣);
}

bool AI_繁花守卫::判断_目标判断_花朵(const Data_单位主属性& U) const {
    const Data_单位主属性& r = *记录();
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 != r.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || !U.标签_花朵) return false;
    // No blossom guard ever counts, this one included.
    if (U.属性_名字 == "繁花守卫") return false;
    return 判断_边距(U) <= r.属性_尺寸 * 2.5f && std::abs(U.判断_行 - r.判断_行) < 2;
}

void AI_繁花守卫::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!r || !m || r->判断_行 == 0) return;
    float 等级 = 0;
    const float x = 位置x(), 距离 = r->属性_尺寸 * 2.5f;
    // Each flower once, however many rows list it.
    遍历邻近行(*m, r->判断_行, r->判断_阵营, {x - 距离, x + 距离, false}, [&](Data_单位主属性& d) {
        if (!判断_目标判断_花朵(d)) return false;
        if (等级 >= k最高花朵等级) return true;
        等级 = std::min(k最高花朵等级, 等级 + static_cast<float>(d.标签_计数));
        return false;
    });
    r->状态_Buff_繁花守卫 = 等级;
}

bool AI_繁花守卫::判断_目标判断_范围(const Data_单位主属性& U) const {
    const Data_单位主属性& r = *记录();
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 == r.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_近战) return false;
    if (U.判断_碰撞类型 != 单位_碰撞类型::地面 && U.判断_碰撞类型 != 单位_碰撞类型::低矮 && U.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    return 判断_边距(U) <= r.属性_尺寸 * 3 && U.判断_行 == r.判断_行;
}

void AI_繁花守卫::事件响应_伤害(const 伤害参数& A) {
    if (!记录()) return;
    // Charged as the hit arrived: the record, whichever of the two hears the
    // message first, judges it from the same timer, which only the burst resets.
    if (A.伤害类型_弹药类型 != 伤害_弹药类型::技能 && 判断_技能充满()) {
        技能_爆发();
        return;
    }
    if (记录()->动画_当前动画 == "spell") return;  // the burst is not broken off
    行为框架::事件响应_伤害(A);
}

void AI_繁花守卫::技能_爆发() {
    Data_单位主属性& r = *记录();
    技能_间隔 = 0;
    切换状态("spell");
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m || r.判断_行 == 0) return;
    const float x = 位置x(), 距离 = r.属性_尺寸 * 3;
    // Gathered first: a struck unit's own response may change the row lists.
    std::vector<engine::Ref<Data_单位主属性>> 波及;
    遍历邻近行(*m, r.判断_行, r.判断_阵营, {x - 距离, x + 距离, true}, [&](Data_单位主属性& d) {
        if (判断_目标判断_范围(d)) 波及.emplace_back(&d);
        return false;
    });
    const float 破甲 = (r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例;
    const float 穿透 = r.攻击_防具穿透 * r.状态_修正_防具穿透;
    for (const auto& 单位 : 波及) {
        Data_单位主属性* d = 单位.get();
        if (!d) continue;
        const float 力 = d->抗性_力度 + (d->抗性_防具_生命值 > 0 ? d->抗性_防具_力度 : 0);
        输出::输出_伤害(&d->gameObject(), &gameObject(), 0, 2 * 力, 200, r.移动_当前方向, 伤害_属性类型::魔法, 伤害_弹药类型::爆炸, 破甲, 穿透);
    }
}

void AI_繁花守卫::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    检查子弹模板(物体_子弹, "物体_子弹", problems);
    if (物体_子弹 && !engine::nodeHasComponent(物体_子弹->root, BAI_繁花守卫子弹::staticClass().name()))
        problems.push_back({"物体_子弹", "template '" + 物体_子弹->name + "' has no BAI_繁花守卫子弹 on its root object"});
    if (音效_攻击.empty()) problems.push_back({"音效_攻击", "empty: one clip is played per launch"});
    // Petal i orbits anchor i, up to eight petals.
    const auto 空 = std::count_if(子弹_子弹位置.begin(), 子弹_子弹位置.end(), [](const engine::ObjectRef& a) { return !a.get(); });
    if (子弹_子弹位置.size() < k花瓣上限)
        problems.push_back({"子弹_子弹位置", "has " + std::to_string(子弹_子弹位置.size()) + " anchors: the ring needs at least 8, one per petal"});
    else if (空 > 0)
        problems.push_back({"子弹_子弹位置", std::to_string(空) + " anchor(s) name no object"});
    if (!(技能_间隔上限 > 0)) problems.push_back({"技能_间隔上限", "must be above 0: a guard charged for ever could never be harmed"});
    if (const engine::SkeletonData* d = 骨骼数据(); d && d->findSlot("光芒") < 0)
        problems.push_back({"", "skeleton '" + d->name + "' has no slot '光芒' (the glow of a charged guard)"});
}

}  // namespace game
