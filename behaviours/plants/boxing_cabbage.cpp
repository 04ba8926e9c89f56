#include "behaviours/plants/boxing_cabbage.h"

#include <algorithm>
#include <cmath>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击, 0.95f, 1.05f},
    {"spell", 1, 动画计时::攻击, 0.95f, 1.05f},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

// Six enemies in reach give the top crowd level, 5.
constexpr int k人群上限 = 6;

}  // namespace

void AI_拳击白菜::describe(engine::ClassBuilder<AI_拳击白菜>& c) {
    c.field("音效_攻击", &AI_拳击白菜::音效_攻击);
    c.field("音效_上勾拳", &AI_拳击白菜::音效_上勾拳);
}

std::span<const 动画规格> AI_拳击白菜::动画表() const {
    return k动画表;
}

void AI_拳击白菜::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

void AI_拳击白菜::更新_状态机() {
    Data_单位主属性& r = *记录();
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        const Data_单位主属性* t = r.判断_当前目标.get();
        if (!t || r.攻击_间隔 < r.攻击_间隔上限) return;
        切换状态("attack");
        // Turned for this punch only; the animation update keeps the scale
        // while it lasts.
        const float 方向 = t->transform().position().x > 位置x() ? 1.0f : -1.0f;
        r.transform().setLocalScale({方向 * r.属性_尺寸, r.属性_尺寸});
        r.移动_当前方向 = 方向;
    } else if (状态 == "attack") {
        if (r.状态_无法攻击) 切换状态("stand");
    }
}

bool AI_拳击白菜::判断_保持朝向() const {
    const std::string& 状态 = 记录()->动画_当前动画;
    return 状态 == "attack" || 状态 == "spell";
}

bool AI_拳击白菜::判断_在范围内(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (data.判断_阵营 == r.判断_阵营) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_近战) return false;
    if (data.判断_碰撞类型 != 单位_碰撞类型::地面 && data.判断_碰撞类型 != 单位_碰撞类型::低矮 && data.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    // Either side: no facing condition.
    if (判断_边距(data) > r.攻击_范围 * r.属性_尺寸) return false;
    return data.判断_行 == r.判断_行;
}

bool AI_拳击白菜::判断_目标判断(const Data_单位主属性& data) const {
    if (!(data.抗性_生命值 > data.抗性_生命值_尸体) || !判断_在范围内(data)) return false;
    const Data_单位主属性* 当前 = 记录()->判断_当前目标.get();
    return !当前 || 当前 == &data || 判断_边距(data) < 判断_边距(*当前);
}

bool AI_拳击白菜::判断_目标判断_范围内(const Data_单位主属性& data) const {
    return data.抗性_生命值 > 0 && 判断_在范围内(data);
}

扫描范围 AI_拳击白菜::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    const float x = 位置x(), 距离 = r.攻击_范围 * r.属性_尺寸;
    return {x - 距离, x + 距离, true};
}

void AI_拳击白菜::更新_目标集判断() {
    Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!r || !m || r->判断_行 == 0) return;
    // A unit listed twice in its row still counts once; at most six are kept.
    const Data_单位主属性* 已计[k人群上限] = {};
    int 数 = 0;
    m->判断_行索引().遍历(*m, r->判断_行, r->判断_阵营, 判断_扫描范围(), [&](Data_单位主属性& d) {
        if (判断_目标判断(d)) r->判断_当前目标 = &d;
        if (数 < k人群上限 && 判断_目标判断_范围内(d) && std::find(已计, 已计 + 数, &d) == 已计 + 数) 已计[数++] = &d;
        return false;
    });
    r->状态_Buff_拳击白菜 = 数 > 0 ? static_cast<float>(数 - 1) : 0.0f;
}

const 帧事件表& AI_拳击白菜::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_拳击白菜::攻击_出拳, {"attack"}},
                                                   {"ATTACK_END", &AI_拳击白菜::响应_出拳结束, {"attack"}},
                                                   {"SPELL_END", &AI_拳击白菜::响应_站立, {"spell"}},
                                                   {"HIT_END", &AI_拳击白菜::响应_站立, {"hit", "bhit"}},
                                                   {"REDY_END", &AI_拳击白菜::响应_站立, {"redy"}},
                                               });
    return 表;
}

void AI_拳击白菜::响应_站立() {
    切换状态("stand");
}

void AI_拳击白菜::响应_出拳结束() {
    // Raised in the same frame as an uppercut's "ATTACK", it must not cut the uppercut.
    if (记录()->动画_当前动画 == "attack") 切换状态("stand");
}

void AI_拳击白菜::攻击_出拳() {
    Data_单位主属性& r = *记录();
    r.攻击_间隔 = 0;
    更新_目标集判断();
    // The scan only replaces a target; one left a corpse since the frame
    // began (by this cabbage's own uppercut too) is no longer punched.
    if (const Data_单位主属性* t = r.判断_当前目标.get(); t && !判断_目标判断(*t)) r.判断_当前目标.reset();
    const engine::Ref<Data_单位主属性> 目标 = r.判断_当前目标;
    Data_单位主属性* t = 目标.get();
    if (!t) return;
    const float 随 = 随机().range(0.75f, 1.25f);
    const float k = std::fabs(位置x() - t->transform().position().x) < 2 ? 3.0f : 1.0f;
    const float 伤害 = (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害;
    const float 破甲 = (r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例;
    const float 穿透 = r.攻击_防具穿透 * r.状态_修正_防具穿透;
    输出::输出_伤害(&t->gameObject(), &gameObject(), 伤害, 随 * r.攻击_力度, k * 随 * r.攻击_击退, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, 破甲, 穿透);
    // The punch's handlers may have destroyed the target.
    t = 目标.get();
    if (t && t->抗性_生命值 <= t->抗性_生命值_尸体) {
        // Thrown the harder, the heavier it is to push.
        输出::输出_伤害(&t->gameObject(), &gameObject(), 0, 随 * r.攻击_力度, t->抗性_击退 * 10, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, 破甲, 穿透);
        if ((t = 目标.get())) t->抗性_生命值 = 0;
        切换状态("spell");
        输出_随机音效(音效_上勾拳, 随机());
    } else {
        输出_随机音效(音效_攻击, 随机());
    }
}

}  // namespace game
