/*
 * Runs a melee plant as a loop of stances. From stand it goes through attack_redy to attack_stand;
 * strikes start there, and strike, parry and slash all return there, until no target is left and
 * attack_end leads back to stand. Blows land in frame events and all go out through 输出_打击. The
 * parry enters gd from the damage event, while this state machine never chooses spell itself: it
 * only fills 技能_间隔, which the glow and 判断_技能充满 read.
 */
#include "behaviours/plants/sword_bamboo.h"

#include <algorithm>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"attack_redy", 1, 动画计时::攻击},
    {"attack_stand", 1, 动画计时::攻击},
    {"attack", 1, 动画计时::攻击},
    {"attack_end", 1, 动画计时::攻击},
    {"gd", 1, 动画计时::移动, 1, 1},
    {"spell", 1, 动画计时::攻击, 1, 1},
    {"death", 1, 动画计时::移动},
};

// The name the record's parry and the battle UI's tap key on.
constexpr const char* k名字 = "剑竹";

}  // namespace

void AI_剑竹::describe(engine::ClassBuilder<AI_剑竹>& c) {
    c.field("音效_攻击", &AI_剑竹::音效_攻击);
    c.field("音效_格挡", &AI_剑竹::音效_格挡);
    c.field("音效_挥剑", &AI_剑竹::音效_挥剑);
    c.field("物体_格挡", &AI_剑竹::物体_格挡);
    c.field("技能_间隔上限", &AI_剑竹::技能_间隔上限);
    c.field("技能_间隔", &AI_剑竹::技能_间隔);
}

std::span<const 动画规格> AI_剑竹::动画表() const {
    return k动画表;
}

// Health and animation are both tested, since either one can mark the plant as dying. A missing
// record counts as not ready.
bool AI_剑竹::判断_技能充满() const {
    const Data_单位主属性* r = 记录();
    return r && r->抗性_生命值 > 0 && r->动画_当前动画 != "death" && 技能_间隔 >= 技能_间隔上限;
}

void AI_剑竹::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    const bool 死亡 = r.抗性_生命值 <= 0;
    if (死亡) r.动画_当前动画 = "death";
    // Set on every update, so the glow goes out by itself once the slash empties the timer or the
    // plant dies. Display 0 shows the slot, -1 hides it.
    if (engine::SkeletonAnimation* s = 骨骼()) s->setSlotDisplay("光芒", !死亡 && 技能_间隔 >= 技能_间隔上限 ? 0 : -1);
}

void AI_剑竹::更新_状态机() {
    Data_单位主属性& r = *记录();
    // The max keeps a negative speed factor from draining the timer; at a factor of 0 it simply
    // stands still.
    if (技能_间隔上限 > 技能_间隔) 技能_间隔 += std::max(0.0f, 帧时间() * r.状态_全局动画 * r.状态_攻击动画);
    const std::string& 状态 = r.动画_当前动画;
    // The guard window belongs to a parry: a parry cut short (a tap, an order
    // not to attack) must not leave the next one guarded.
    if (状态 != "gd") r.状态_剑竹格挡 = false;
    if (状态 == "stand") {
        // The attack timer is not spent on drawing the sword, so the first strike can follow as
        // soon as attack_stand is reached.
        if (r.判断_当前目标.get() && r.攻击_间隔 >= r.攻击_间隔上限) 切换状态("attack_redy");
    } else if (状态 == "attack_stand") {
        // With a target the stance is held while the timer fills, and the return skips the extra
        // scan below.
        if (r.判断_当前目标.get()) {
            if (r.攻击_间隔 >= r.攻击_间隔上限) 切换状态("attack");
            return;
        }
        // One fresh scan, then the stance is left: at most one extra scan a frame.
        更新_目标集判断();
        if (!r.判断_当前目标.get()) 切换状态("attack_end");
    } else if (状态 == "gd" || 状态 == "attack" || 状态 == "attack_redy" || 状态 == "attack_end") {
        // spell is not in this list, so an order not to attack does not break off a slash here.
        if (r.状态_无法攻击) 切换状态("stand");
    }
}

bool AI_剑竹::判断_目标判断_范围(const Data_单位主属性& data) const {
    return 判断_近战可及(data);
}

bool AI_剑竹::判断_目标判断(const Data_单位主属性& data) const {
    return 判断_近战目标(data);
}

扫描范围 AI_剑竹::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    return 判断_前方范围(r.攻击_范围 * r.属性_尺寸);
}

const 帧事件表& AI_剑竹::帧事件() const {
    // Two names are easily confused: ATTACK_REDY closes attack_redy and enters the fighting
    // stance, while ATTACK_REDY_END belongs to attack_end and leads to stand.
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_剑竹::攻击_出剑, {"attack"}},
                                                   {"SPELL", &AI_剑竹::攻击_横扫, {"spell"}},
                                                   {"hj", &AI_剑竹::响应_挥剑音效, {"attack", "spell"}},
                                                   {"SPELL_GD", &AI_剑竹::响应_格挡开始, {"gd"}},
                                                   {"SPELL_GD_END", &AI_剑竹::响应_格挡结束, {"gd"}},
                                                   {"ATTACK_REDY", &AI_剑竹::响应_战斗姿态, {"attack_redy"}},
                                                   {"ATTACK_END", &AI_剑竹::响应_战斗姿态, {"attack"}},
                                                   {"GD_END", &AI_剑竹::响应_战斗姿态, {"gd"}},
                                                   {"SPELL_END", &AI_剑竹::响应_战斗姿态, {"spell"}},
                                                   {"REDY_END", &AI_剑竹::响应_站立, {"redy"}},
                                                   {"ATTACK_REDY_END", &AI_剑竹::响应_站立, {"attack_end"}},
                                               });
    return 表;
}

void AI_剑竹::响应_挥剑音效() {
    输出_随机音效(音效_挥剑, 随机());
}

void AI_剑竹::响应_格挡开始() {
    记录()->状态_剑竹格挡 = true;
}

void AI_剑竹::响应_格挡结束() {
    记录()->状态_剑竹格挡 = false;
}

void AI_剑竹::响应_战斗姿态() {
    切换状态("attack_stand");
}

void AI_剑竹::响应_站立() {
    切换状态("stand");
}

// Damage, force and knockback arrive final from the caller; only the piercing values are worked
// out here, so strike, slash and parry share them. A ratio of 0.2 with a bonus of 0.1 and a
// multiplier of 1.5 gives 0.45.
void AI_剑竹::输出_打击(Data_单位主属性& 目标, const 打击& 值) {
    const Data_单位主属性& r = *记录();
    const float 破甲 = (r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例;
    const float 穿透 = r.攻击_防具穿透 * r.状态_修正_防具穿透;
    输出::输出_伤害(&目标.gameObject(), &gameObject(), 值.伤害, 值.力度, 值.击退, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, 破甲, 穿透);
}

void AI_剑竹::攻击_出剑() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    更新_目标集判断();
    // The scan only replaces a target; one that failed since the frame began is not struck.
    if (const Data_单位主属性* t = r.判断_当前目标.get(); t && !判断_目标判断(*t)) r.判断_当前目标.reset();
    // Read again, because the line above may just have cleared the target. The timer is already
    // spent, so a miss waits a full interval.
    Data_单位主属性* t = r.判断_当前目标.get();
    if (!t) return;
    const float 随 = 随机().range(0.75f, 1.25f);
    const float D = (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害;
    输出_打击(*t, {D, 随 * r.攻击_力度, 随 * r.攻击_击退});
    输出_随机音效(音效_攻击, 随机());
}

void AI_剑竹::攻击_横扫() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    // Both timers are spent before the manager and row checks, so a slash that finds nothing to
    // hit still uses up the charge.
    技能_间隔 = 0;
    输出_随机音效(音效_攻击, 随机());
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m || r.判断_行 == 0) return;
    // Gathered first, each unit once however often its row lists it; the hits
    // come after the walk, since their handlers may change the rows.
    std::vector<engine::Ref<Data_单位主属性>> 命中;
    m->判断_行索引().遍历(*m, r.判断_行, r.判断_阵营, 判断_扫描范围(), [&](Data_单位主属性& d) {
        if (判断_目标判断_范围(d) && std::find(命中.begin(), 命中.end(), engine::Ref<Data_单位主属性>(&d)) == 命中.end()) 命中.emplace_back(&d);
        return false;
    });
    // With 20 base damage, a bonus of 5 and a multiplier of 2, D is 50 and each unit hit by the
    // slash takes 150. Force and knockback are tripled too, without the strike's random factor.
    const float D = (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害;
    // Each reference is resolved just before its hit, so a unit lost to an earlier hit in this
    // loop is skipped.
    for (const engine::Ref<Data_单位主属性>& 引用 : 命中)
        if (Data_单位主属性* d = 引用.get()) 输出_打击(*d, {3 * D, 3 * r.攻击_力度, 3 * r.攻击_击退});
}

void AI_剑竹::事件响应_伤害(const 伤害参数& A) {
    Data_单位主属性* 记录本 = 记录();
    if (!记录本 || !记录本->判断_剑竹格挡(A)) return;
    Data_单位主属性& r = *记录本;
    float e = 0;
    // A parry during the slash does not switch to gd, which would cut the slash short; it throws
    // the attacker back harder instead.
    if (r.动画_当前动画 == "spell") {
        e = 6;
    } else {
        切换状态("gd");
    }
    // A parry also puts the next strike off by a full interval.
    r.攻击_间隔 = 0;
    if (物体_格挡) {
        const engine::Vec2 偏移{随机().range(-0.2f, 0.2f), 随机().range(0.8f, 1.4f)};
        engine::instantiate(*物体_格挡.get(), transform().position() + 偏移, 随机().range(0.0f, 360.0f));
    }
    输出_随机音效(音效_格挡, 随机());
    engine::GameObject* 攻击者 = A.攻击者.get();
    Data_单位主属性* 敌 = 攻击者 ? 攻击者->getComponent<Data_单位主属性>() : nullptr;
    // The attacker may be gone or carry no unit record; the parry still shows its spark and sound,
    // but nothing is thrown back.
    if (!敌) return;
    // Small attackers are knocked into their hit reaction; large ones only pushed.
    const float f = 敌->判断_体型 <= 3 ? 敌->抗性_力度 + (敌->抗性_防具_生命值 > 0 ? 敌->抗性_防具_力度 : 0) : 0;
    // For an attacker of 判断_体型 3 with 抗性_力度 5 and intact gear adding 4, f is 9: force 10, just
    // above the two resistances together, and knockback 12. During the slash these become 16 and
    // 18. A larger attacker has f = 0 and gets force 1 or 7. The damage is 0 in each case.
    输出_打击(*敌, {0, e + f + 1, e + 12});
}

void AI_剑竹::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    if (const Data_单位主属性* r = 记录(); r && r->属性_名字 != k名字)
        problems.push_back({"Data_主属性", std::string("the unit record's 属性_名字 is '") + r->属性_名字 + "': the parry and the tap's slash only work for a unit named '" + k名字 + "'"});
    // Reported, though a parry works without it and merely shows no spark.
    if (!物体_格挡) problems.push_back({"物体_格挡", "not set: a parry shows this spark"});
}

}  // namespace game
