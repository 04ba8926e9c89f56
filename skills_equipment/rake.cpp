/*
 * Chooses one enemy at the "ATTACK" event and gives it damage, a sound and a stun. 技能框架 collects
 * the candidates as they enter the volume; 更新_目标集判断 runs each through 判断_目标判断, which both filters
 * and compares with the best so far, so one pass is enough. The hit's values come from the skill
 * record.
 */
#include "skills_equipment/rake.h"

#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "skills_equipment/skill_record.h"

namespace game {

namespace {

constexpr float k钉耙距离 = 2;
constexpr float k晕厥时间 = 4;

}  // namespace

void AI_钉耙::describe(engine::ClassBuilder<AI_钉耙>& c) {
    c.field("Data_主属性", &AI_钉耙::Data_主属性);
    c.field("判断_当前目标集", &AI_钉耙::判断_当前目标集);
    c.field("判断_当前目标", &AI_钉耙::判断_当前目标);
    c.field("判断_行", &AI_钉耙::判断_行);
    c.field("音效_攻击", &AI_钉耙::音效_攻击);
    c.method("更新_目标集判断", &AI_钉耙::更新_目标集判断);
}

void AI_钉耙::判断_设置层(Data_技能主属性& 记录) {
    // The melee hit-box layer of its camp is reported the enemy units it overlaps.
    输出::输出_阵营_近战碰撞(&transform(), 记录.判断_阵营);
}

bool AI_钉耙::判断_目标判断(const Data_单位主属性& U) const {
    const Data_技能主属性* r = Data_主属性.get();
    if (!r || !(U.抗性_生命值 > 0) || U.判断_阵营 == r->判断_阵营 || !判断_近战可见(U)) return false;
    const 单位_碰撞类型 t = U.判断_碰撞类型;
    if (t != 单位_碰撞类型::地面 && t != 单位_碰撞类型::低矮 && t != 单位_碰撞类型::低空) return false;
    const float 边距 = 判断_边距(U);
    if (边距 > k钉耙距离) return false;
    const Data_单位主属性* 当前 = 判断_当前目标.get();
    // With no target yet, a unit that passed the filters above is taken as it is.
    if (!当前 || 当前 == &U) return true;
    // Size decides before distance: a larger unit at edge distance 1.5 beats a smaller one at 0.5.
    // On a full tie the earlier entry stays.
    if (U.判断_体型 != 当前->判断_体型) return U.判断_体型 > 当前->判断_体型;
    return 边距 < 判断_边距(*当前);
}

void AI_钉耙::更新_目标集判断() {
    // Only a unit that passes now is struck: not one found by an earlier event.
    判断_当前目标.reset();
    for (const auto& 引用 : 判断_当前目标集)
        if (const Data_单位主属性* U = 引用.get(); U && 判断_目标判断(*U)) 判断_当前目标 = 引用;
}

void AI_钉耙::响应_攻击() {
    更新_目标集判断();
    Data_单位主属性* 目标 = 判断_当前目标.get();
    const Data_技能主属性* r = Data_主属性.get();
    if (!目标 || !r) return;
    输出::输出_伤害(&目标->gameObject(), &gameObject(), r->攻击_伤害, r->攻击_力度, r->攻击_击退, r->移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, r->攻击_破甲比例, r->攻击_防具穿透);
    输出_随机音效(音效_攻击, scene().random());
    输出::输出_状态(目标, "晕厥", k晕厥时间);
}

}  // namespace game
