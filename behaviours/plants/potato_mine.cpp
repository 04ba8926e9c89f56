/*
 * Runs a mine through its states: "redy" leads to "stand_redy", a full attack timer to "ct", and
 * the end of "ct" sets the armed flag. From then on the current target decides between "stand" and
 * "stand_attack", and a target close enough starts "attack", whose event calls the blast. Health
 * at zero calls the same blast directly from whatever state the mine is in, and a flag lets it run
 * once.
 */
#include "behaviours/plants/potato_mine.h"

#include <cmath>
#include <cstdlib>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand_redy", 1, 动画计时::移动},
    {"ct", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"stand_attack", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
};

// Shared by the trigger and the blast, so a kind that can set the mine off can also be hurt by it.
bool 可炸类型(单位_碰撞类型 t) {
    return t == 单位_碰撞类型::地面 || t == 单位_碰撞类型::低矮 || t == 单位_碰撞类型::低空;
}

}  // namespace

void AI_土豆地雷::describe(engine::ClassBuilder<AI_土豆地雷>& c) {
    c.field("音效_攻击", &AI_土豆地雷::音效_攻击);
    c.field("状态_出土状态", &AI_土豆地雷::状态_出土状态);
    c.field("物体_爆炸", &AI_土豆地雷::物体_爆炸);
    c.method("爆炸", &AI_土豆地雷::爆炸);
}

std::span<const 动画规格> AI_土豆地雷::动画表() const {
    return k动画表;
}

// Even in the sandbox a mine starts buried and must arm.
std::string AI_土豆地雷::判断_初始状态() {
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    if (记录()->状态_初始化 || (ui && ui->沙盒_沙盒模式)) return "stand_redy";
    return "redy";
}

void AI_土豆地雷::更新_生命值更新() {
    if (记录()->抗性_生命值 <= 0) 爆炸();
}

void AI_土豆地雷::更新_状态机() {
    Data_单位主属性& r = *记录();
    std::string& 状态 = r.动画_当前动画;
    // The frame's opening has filled the arming timer; the state is set, not
    // restarted, so "ct" plays once until "CT_END".
    if (!状态_出土状态 && r.攻击_间隔 >= r.攻击_间隔上限) 状态 = "ct";
    const Data_单位主属性* 目标 = r.判断_当前目标.get();
    // Rewritten on each update once armed, except during "attack", which would otherwise be cut
    // off before its event fires the blast.
    if (状态_出土状态 && 状态 != "attack") 状态 = 目标 ? "stand_attack" : "stand";
    if (状态 != "stand_attack" || !目标) return;
    const engine::Vec2 d = 目标->transform().position() - transform().position();
    // Measured from the mine's centre to the target's edge, over both axes. With sizes of 1 and a
    // target radius of 0.3, a target 0.75 away gives 0.45, below 0.5, and sets it off.
    const float 距离 = std::sqrt(d.x * d.x + d.y * d.y) - 目标->判断_碰撞范围 * 目标->属性_尺寸;
    if (距离 < r.属性_尺寸 * 0.5f) 切换状态("attack");
}

// Reaches to both sides because the target test also accepts enemies slightly behind.
扫描范围 AI_土豆地雷::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    const float x = 位置x(), 距离 = r.攻击_范围 * r.属性_尺寸;
    return {x - 距离, x + 距离, true};
}

bool AI_土豆地雷::判断_目标判断(const Data_单位主属性& U) const {
    const Data_单位主属性& r = *记录();
    if (!(U.抗性_生命值 > U.抗性_生命值_尸体) || U.判断_阵营 == r.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_近战) return false;
    if (!可炸类型(U.判断_碰撞类型)) return false;
    // One unit of slack behind: an enemy that has just stepped over it still counts.
    const float 己 = 位置x(), 敌 = U.transform().position().x;
    if (r.移动_当前方向 > 0 ? 敌 < 己 - 1 : 敌 > 己 + 1) return false;
    const float 边距 = 判断_边距(U);
    if (边距 > r.攻击_范围 * r.属性_尺寸) return false;
    if (U.判断_行 != r.判断_行) return false;
    // The current target passes its own test, and another must be strictly nearer to replace it,
    // so a tie changes nothing.
    const Data_单位主属性* C = r.判断_当前目标.get();
    return !C || C == &U || 边距 < 判断_边距(*C);
}

// The row limit is exclusive: 1 means the mine's own row, 2 adds the rows next to it. Unlike the
// trigger, this asks only for health above 0, not above the corpse threshold.
bool AI_土豆地雷::判断_爆炸目标(const Data_单位主属性& U, float 距离上限, int 行差上限) const {
    const Data_单位主属性& r = *记录();
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 == r.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_近战) return false;
    if (!可炸类型(U.判断_碰撞类型)) return false;
    if (判断_边距(U) > 距离上限) return false;
    return std::abs(U.判断_行 - r.判断_行) < 行差上限;
}

bool AI_土豆地雷::判断_目标判断_范围(const Data_单位主属性& U) const {
    return 判断_爆炸目标(U, 记录()->属性_尺寸 * 1.5f, 1);
}

bool AI_土豆地雷::判断_目标判断_大范围(const Data_单位主属性& U) const {
    return 判断_爆炸目标(U, 记录()->属性_尺寸 * 2, 2);
}

void AI_土豆地雷::爆炸() {
    Data_单位主属性* r = 记录();
    if (!r || 已爆炸_) return;
    已爆炸_ = true;
    engine::Random& 随机数 = 随机();
    输出_随机音效(音效_攻击, 随机数);
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    const std::vector<Data_单位主属性*> 单位 = m ? m->单位集_三行(r->判断_行) : std::vector<Data_单位主属性*>{};
    const float D = (r->攻击_伤害 + r->状态_附加_攻击伤害) * r->状态_修正_攻击伤害;
    const float 破甲 = (r->攻击_破甲比例 + r->状态_附加_破甲比例) * r->状态_修正_破甲比例;
    const float 穿透 = r->攻击_防具穿透 * r->状态_修正_防具穿透;
    engine::GameObject* 己 = &gameObject();
    for (Data_单位主属性* u : 单位) {
        if (判断_目标判断_范围(*u)) {
            const float k = 随机数.range(0.5f, 3.0f);
            输出::输出_伤害(&u->gameObject(), 己, D, k * r->攻击_力度, k * r->攻击_击退, r->移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::爆炸, 破甲, 穿透);
        }
        // Not an alternative to the first test: a near enemy in the mine's row can take both hits,
        // so a D of 100 is followed by one of 15. This test reads the unit after the first hit,
        // and the second hit passes no armour break or piercing.
        if (判断_目标判断_大范围(*u)) {
            const float k = 随机数.range(0.5f, 3.0f);
            输出::输出_伤害(&u->gameObject(), 己, D * 0.15f, k * r->攻击_力度, k * r->攻击_击退, r->移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::爆炸, 0, 0);
            输出::输出_状态(u, "晕厥", 4);
        }
    }
    if (物体_爆炸) engine::instantiate(*物体_爆炸.get(), transform().position(), 0);
    销毁自身();
}

const 帧事件表& AI_土豆地雷::帧事件() const {
    // Not the frame's table: the mine has no death, no flinch and no end of
    // its attack, only its own three events.
    static const 帧事件表 表(nullptr, {
                                          {"REDY_END", &AI_土豆地雷::响应_种下完成, {"redy"}},
                                          {"CT_END", &AI_土豆地雷::响应_出土完成, {"ct"}},
                                          {"ATTACK", &AI_土豆地雷::爆炸, {"attack"}},
                                      });
    return 表;
}

void AI_土豆地雷::响应_种下完成() {
    切换状态("stand_redy");
}

void AI_土豆地雷::响应_出土完成() {
    切换状态("stand");
    // Stops the state machine from forcing "ct" again while the attack timer is still full.
    状态_出土状态 = true;
}

}  // namespace game
