/*
 * Runs a heavy melee unit whose animation events carry most of the action. 更新_状态机 only chooses the
 * animation; the events then deal the blow, trigger the roar and shake the camera. The footfall
 * events also write 速度_速度倍率, which 判断_步长 reads back to hold or release the walk. 更新_生命值更新 replaces
 * the shared chain of health steps entirely, so no arm, gear or corpse decay step runs for this
 * unit.
 */
#include "behaviours/zombies/giant_zombie.h"

#include <cmath>
#include <cstdlib>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "presentation/camera_manager.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
    {"spell", 1, 动画计时::攻击},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr std::string_view k面部槽位[] = {"头部", "右眼", "右眼珠", "左眼", "左眼珠", "眉毛", "嘴"};

constexpr int k溅射上限 = 4;
constexpr float k溅射范围 = 1.5f;  // × reach
constexpr float k吼叫范围 = 5;     // × size
constexpr float k晕厥时间 = 5;
constexpr float k狂暴时间 = 6;
constexpr float k重震 = 0.2f;
constexpr float k脚步震 = 0.075f;

// Used by both area tests, so the splash and the roar agree on who can be touched. A collision
// type not listed here is left out of both.
bool 可被波及(const Data_单位主属性& d) {
    const 单位_碰撞类型 t = d.判断_碰撞类型;
    return t == 单位_碰撞类型::地面 || t == 单位_碰撞类型::低矮 || t == 单位_碰撞类型::伏地 || t == 单位_碰撞类型::低空;
}

}  // namespace

void AI_巨人僵尸::describe(engine::ClassBuilder<AI_巨人僵尸>& c) {
    c.field("音效_攻击", &AI_巨人僵尸::音效_攻击);
    c.field("音效_断肢", &AI_巨人僵尸::音效_断肢);
    c.field("音效_吼叫", &AI_巨人僵尸::音效_吼叫);
    c.field("音效_脚步", &AI_巨人僵尸::音效_脚步);
    c.field("音效_倒地", &AI_巨人僵尸::音效_倒地);
    c.field("技能_使用技能", &AI_巨人僵尸::技能_使用技能);
    c.field("速度_速度倍率", &AI_巨人僵尸::速度_速度倍率);
    c.field("物体_断肢_头部", &AI_巨人僵尸::物体_断肢_头部);
}

std::span<const 动画规格> AI_巨人僵尸::动画表() const {
    return k动画表;
}

const 帧事件表& AI_巨人僵尸::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK_END", &AI_巨人僵尸::响应_攻击结束, {"attack"}},
                                                   {"SPELL", &AI_巨人僵尸::响应_吼叫, {"spell"}},
                                                   {"SPELL_END", &AI_巨人僵尸::响应_吼叫结束, {"spell"}},
                                                   {"WALK0", &AI_巨人僵尸::响应_落脚, {"walk"}},
                                                   {"WALK1", &AI_巨人僵尸::响应_迈步, {"walk"}},
                                                   {"DEATH_SOUND", &AI_巨人僵尸::响应_倒地, {"death"}},
                                               });
    return 表;
}

void AI_巨人僵尸::震动(float 幅度) {
    // A message, so whoever watches the camera (the simulator) sees each request.
    static const engine::MethodId k震动("震动");
    if (Manager_镜头管理器* c = Manager_镜头管理器::GetMannger.get()) c->gameObject().sendMessage(k震动, 幅度);
}

// With a maximum of 3000 the face is at stage 1 above 1980, stage 2 above 990 and stage 3 down to
// just above 0. Stage 4 marks death: the animation and the hidden slots are set again on each
// update, but the head is thrown only on entering the stage.
void AI_巨人僵尸::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    const float H = r.抗性_生命值, M = r.抗性_生命值_上限;
    if (H > 0) {
        生命_面部(H > 0.66f * M ? 1 : H > 0.33f * M ? 2
                                                    : 3);
        return;
    }
    r.动画_当前动画 = "death";
    for (std::string_view 槽 : k面部槽位) 设置槽(槽, -1);
    if (r.抗性_生命值_状态 == 4) return;
    r.抗性_生命值_状态 = 4;
    // Stage 4 is recorded even before initialisation, so a unit set up with no health does not
    // throw its head later.
    if (r.状态_初始化) 生成_断肢(物体_断肢_头部, r.判断_高度 + r.判断_身高);
}

void AI_巨人僵尸::生命_面部(int 阶段) {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值_状态 == 阶段) return;
    r.抗性_生命值_状态 = 阶段;
    // Each stage sets the whole face, so healing back restores it.
    const int 头 = 阶段 >= 2 ? 1 : 0, 其余 = 阶段 >= 3 ? 1 : 0;
    设置槽("头部", 头);
    设置槽("右眼", 头);
    设置槽("左眼", 其余);
    设置槽("嘴", 其余);
    设置槽("右眼珠", 0);
    设置槽("眉毛", 0);
    设置槽("左眼珠", 阶段 >= 3 ? -1 : 0);
}

// The factor is 0 or 1, so the distance is 0 from a footfall to the next "WALK1" although the
// animation is still "walk". It starts at 0, so a new giant stays put until its first "WALK1".
float AI_巨人僵尸::判断_步长() const {
    return 僵尸框架::判断_步长() * 速度_速度倍率;
}

void AI_巨人僵尸::更新_状态机() {
    Data_单位主属性& r = *记录();
    r.移动_当前速度 = 0;
    const std::string 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        状态_站立("walk", "attack");
    } else if (状态 == "walk") {
        if (r.判断_当前目标.get()) {
            切换状态("stand");
        } else {
            r.移动_当前速度 = 判断_步长();
            行走(r.移动_当前速度);
        }
    } else {
        if (状态 == "attack") 状态_啃咬中("stand");
        return;
    }
    // Standing or walking at half health: the roar, once. It counts as done
    // when it starts, so a roar that never reaches "SPELL" is not asked for
    // again and again.
    if (r.抗性_生命值 <= 0.5f * r.抗性_生命值_上限 && !技能_使用技能) {
        // Comes after the stand and walk branches, so the roar is the last switch asked for in the
        // frame, even if a bite was just chosen.
        切换状态("spell");
        技能_使用技能 = true;
    }
}

bool AI_巨人僵尸::判断_目标判断_范围(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 == r.判断_阵营) return false;
    if (&data == r.判断_当前目标.get()) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_近战 || !可被波及(data)) return false;
    if (!判断_在前方(data)) return false;
    // The same product bounds the scan in 响应_攻击, so change both together. A reach of 2 at size 1.5
    // gives 2 × 1.5 × 1.5 = 4.5.
    if (判断_边距(data) > r.攻击_范围 * k溅射范围 * r.属性_尺寸) return false;
    return data.判断_行 == r.判断_行;
}

bool AI_巨人僵尸::判断_目标判断_技能(const Data_单位主属性& data) const {
    const Data_单位主属性& r = *记录();
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 == r.判断_阵营) return false;
    if (data.无法检测_真实 || data.无法检测_隐形 || data.无法检测_近战 || !可被波及(data)) return false;
    if (判断_边距(data) > k吼叫范围 * r.属性_尺寸) return false;
    return std::abs(data.判断_行 - r.判断_行) < 2;
}

void AI_巨人僵尸::响应_攻击() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 判断_尸体生命值()) return;
    // Must come before the splash: it refreshes the current target, and 判断_目标判断_范围 leaves out
    // whichever unit that is.
    Data_单位主属性* 目标 = 攻击_出手();
    输出_随机音效(音效_攻击, 随机());
    震动(k重震);
    const float 伤害 = 判断_伤害(), 破甲 = 判断_破甲();
    if (目标) {
        // One roll scales force and knockback together; the damage is not randomised.
        const float k = 随机().range(0.75f, 1.5f);
        攻击_输出(*目标, 伤害, k * r.攻击_力度, k * r.攻击_击退, 破甲);
    }
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m || r.判断_行 == 0) return;
    // The splash comes whether or not there was a target, and skips it.
    int 次数 = 0;
    m->判断_行索引().遍历(*m, r.判断_行, r.判断_阵营, 判断_前方范围(r.攻击_范围 * k溅射范围 * r.属性_尺寸), [&](Data_单位主属性& d) {
        if (!判断_目标判断_范围(d)) return false;
        攻击_输出(d, 0.5f * 伤害, 0.5f * r.攻击_力度, 0.5f * r.攻击_击退, 破甲);
        // Only units that pass the test and are struck count; the fourth ends the scan.
        return ++次数 >= k溅射上限;
    });
}

void AI_巨人僵尸::响应_攻击结束() {
    Data_单位主属性& r = *记录();
    r.动画_当前动画 = "stand";
    r.状态_巨人狂暴 = 0;  // the rage lasts until the end of the next blow
}

void AI_巨人僵尸::响应_吼叫() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 判断_尸体生命值()) return;
    输出_随机音效(音效_吼叫, 随机());
    震动(k重震);
    技能_使用技能 = true;
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m) return;
    const float x = 位置x(), 半径 = k吼叫范围 * r.属性_尺寸;
    const 扫描范围 范围{x - 半径, x + 半径, true};
    // The rows are tried one by one because each scan covers a single row. A row for which the
    // manager has no unit set is skipped.
    for (const int 行 : {r.判断_行, r.判断_行 + 1, r.判断_行 - 1}) {
        if (!m->单位集_获取(行)) continue;
        m->判断_行索引().遍历(*m, 行, r.判断_阵营, 范围, [&](Data_单位主属性& d) {
            if (!判断_目标判断_技能(d)) return false;
            // Along its facing: units behind the giant are pushed towards it.
            const engine::Ref<Data_单位主属性> 句柄(&d);
            输出::输出_伤害(&d.gameObject(), &gameObject(), 0, 0.5f * r.攻击_力度, r.攻击_击退, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::技能, 0, 0);
            // The handle is read again in case the hit removed the unit. A unit as large as the
            // giant or larger is pushed but not stunned.
            if (Data_单位主属性* t = 句柄.get(); t && t->判断_体型 < r.判断_体型) 输出::输出_状态(t, "晕厥", k晕厥时间);
            return false;
        });
    }
}

void AI_巨人僵尸::响应_吼叫结束() {
    Data_单位主属性& r = *记录();
    r.动画_当前动画 = "stand";
    // Set at the end of the roar, so one cut off before "SPELL_END" brings no rage, although its
    // single use is already spent.
    r.状态_巨人狂暴 = k狂暴时间;
}

void AI_巨人僵尸::响应_落脚() {
    输出_随机音效(音效_脚步, 随机());
    震动(k脚步震);
    速度_速度倍率 = 0;
}

void AI_巨人僵尸::响应_迈步() {
    速度_速度倍率 = 1;
}

void AI_巨人僵尸::响应_倒地() {
    输出_随机音效(音效_倒地, 随机());
    震动(k重震);
}

void AI_巨人僵尸::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    // No arm to lose: only the head is thrown.
    行为框架::checkTemplate(problems);
    检查断肢模板(物体_断肢_头部, "物体_断肢_头部", "severed-head", problems);
}

}  // namespace game
