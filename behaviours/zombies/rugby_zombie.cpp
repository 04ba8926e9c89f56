/*
 * Runs a biting unit that breaks its walk with a charge. Time spent walking fills 攻击_特殊间隔; once
 * full, the unit goes through "run_redy" and "run" to a ram, and back to "stand". The state
 * machine and the frame events take turns in moving it along, so both must agree on the animation
 * names. Bites and rams both go through 攻击_出手 and 攻击_输出 and scale with the helmet's remaining
 * health.
 */
#include "behaviours/zombies/rugby_zombie.h"

#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 1, 动画计时::移动},
    {"attack", 1, 动画计时::攻击},
    {"run_redy", 1, 动画计时::移动},
    {"run", 1, 动画计时::移动, 0.95f, 1.05f},
    {"run_attack", 1, 动画计时::移动},
    {"run_hit", 1, 动画计时::移动},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr float k冲锋倍数 = 10;
constexpr float k晕厥时间 = 4;

}  // namespace

void AI_橄榄球僵尸::describe(engine::ClassBuilder<AI_橄榄球僵尸>& c) {
    c.field("音效_防具攻击", &AI_橄榄球僵尸::音效_防具攻击);
    c.field("音效_攻击", &AI_橄榄球僵尸::音效_攻击);
    c.field("音效_断肢", &AI_橄榄球僵尸::音效_断肢);
    c.field("音效_防具", &AI_橄榄球僵尸::音效_防具);
    c.field("音效_倒地", &AI_橄榄球僵尸::音效_倒地);
    c.field("攻击_特殊间隔上限", &AI_橄榄球僵尸::攻击_特殊间隔上限);
    c.field("攻击_特殊间隔", &AI_橄榄球僵尸::攻击_特殊间隔);
    c.field("物体_断肢_胳膊", &AI_橄榄球僵尸::物体_断肢_胳膊);
    c.field("物体_断肢_头部", &AI_橄榄球僵尸::物体_断肢_头部);
    c.field("物体_断肢_防具", &AI_橄榄球僵尸::物体_断肢_防具);
}

std::span<const 动画规格> AI_橄榄球僵尸::动画表() const {
    return k动画表;
}

// The two rams share their handlers; 响应_冲撞 tells them apart by the current animation.
const 帧事件表& AI_橄榄球僵尸::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"RUN_REDY_END", &AI_橄榄球僵尸::响应_冲锋, {"run_redy"}},
                                                   {"RUN", &AI_橄榄球僵尸::响应_冲锋},
                                                   {"RUN_ATTACK", &AI_橄榄球僵尸::响应_冲撞, {"run_attack", "run_hit"}},
                                                   {"RUN_ATTACK_END", &AI_橄榄球僵尸::响应_回站, {"run_attack", "run_hit"}},
                                               });
    return 表;
}

std::optional<僵尸框架::防具外观> AI_橄榄球僵尸::判断_防具外观(const std::string&) const {
    return 防具外观{"橄榄球头盔", 0};
}

bool AI_橄榄球僵尸::判断_头盔() const {
    return 记录()->抗性_防具_生命值 > 0;
}

bool AI_橄榄球僵尸::判断_可击晕(const Data_单位主属性& 目标) {
    // A body size of 0 or less is no body to stun (and no divisor).
    if (!(目标.判断_体型 > 0) || 目标.判断_体型 > 2) return false;
    return !目标.抗性_防具_头部保护 || 目标.抗性_防具_生命值 <= 0;
}

void AI_橄榄球僵尸::更新_状态机() {
    Data_单位主属性& r = *记录();
    // The charge fills only while walking and not stunned, like the attack timer.
    if (r.状态_晕厥 <= 0 && r.动画_当前动画 == "walk" && 攻击_特殊间隔 < 攻击_特殊间隔上限) 攻击_特殊间隔 += 帧时间() * r.状态_全局动画 * r.状态_攻击动画;
    r.移动_当前速度 = 0;
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        状态_站立("walk", "attack");
    } else if (状态 == "walk") {
        if (攻击_特殊间隔 >= 攻击_特殊间隔上限) {
            切换状态("run_redy");
            // Spent here even if a target found below replaces the wind-up, so the next charge has
            // to fill from 0 again.
            攻击_特殊间隔 = 0;
        }
        // Walks this frame even when winding up; a target replaces the wind-up.
        if (r.判断_当前目标.get())
            切换状态("stand");
        else
            状态_冲锋(1);
    } else if (状态 == "run") {
        if (const Data_单位主属性* t = r.判断_当前目标.get())
            切换状态(t->判断_体型 < r.判断_体型 ? "run_attack" : "run_hit");
        else
            状态_冲锋(k冲锋倍数);
    } else if (状态 == "attack" || 状态 == "run_attack" || 状态 == "run_hit") {
        状态_啃咬中("stand");
    }
}

void AI_橄榄球僵尸::状态_冲锋(float 速度倍数) {
    Data_单位主属性& r = *记录();
    // A speed per second here, unlike the common zombie's distance per frame.
    r.移动_当前速度 = 速度倍数 * r.移动_移动速度 * r.属性_尺寸 * r.状态_全局动画 * r.状态_移动动画;
    行走(r.移动_当前速度 * 帧时间());
}

void AI_橄榄球僵尸::响应_冲锋() {
    记录()->动画_当前动画 = "run";
}

void AI_橄榄球僵尸::响应_回站() {
    记录()->动画_当前动画 = "stand";
}

void AI_橄榄球僵尸::响应_攻击() {
    Data_单位主属性* 目标 = 攻击_出手();
    if (!目标) return;
    const Data_单位主属性& r = *记录();
    // Read once before the hit, so damage, sound and stun all follow the same answer.
    const bool 头盔 = 判断_头盔();
    const float k = 随机().range(0.75f, 1.25f);
    const float 倍 = 头盔 ? 2 : 1;
    const engine::Ref<Data_单位主属性> 目标句柄(目标);
    攻击_输出(*目标, 倍 * 判断_伤害(), 倍 * k * r.攻击_力度, 倍 * k * r.攻击_击退, 倍 * 判断_破甲());
    输出_随机音效(头盔 ? 音效_防具攻击 : 音效_攻击, 随机());
    if (!头盔) return;
    Data_单位主属性* t = 目标句柄.get();
    // The chance falls with body size: 100% at 0.5, 50% at 1 and 25% at 2. 判断_可击晕 has to stay in
    // front, as it keeps a size of 0 out of the division.
    if (t && 判断_可击晕(*t) && 随机().range(0.0f, 100.0f) <= 50 / t->判断_体型) 输出::输出_状态(t, "晕厥", k晕厥时间);
}

void AI_橄榄球僵尸::响应_冲撞() {
    // Halves damage and force only; knockback and armour piercing are the same for both rams.
    const float b = 记录()->动画_当前动画 == "run_hit" ? 0.5f : 1;
    Data_单位主属性* 目标 = 攻击_出手();
    if (!目标) return;
    const Data_单位主属性& r = *记录();
    const bool 头盔 = 判断_头盔();
    const float k = 随机().range(0.75f, 1.25f);
    // The modifier is applied later, in the calls below. With B at 100 and a modifier of 1, a
    // helmeted ram deals 800, or 400 as "run_hit"; without the helmet it is 400 and 200.
    const float B = r.攻击_伤害 + r.状态_附加_攻击伤害;
    const engine::Ref<Data_单位主属性> 目标句柄(目标);
    if (头盔)
        攻击_输出(*目标, r.状态_修正_攻击伤害 * b * 8 * B, b * 4 * k * r.攻击_力度, 2 * k * r.攻击_击退, 2 * 判断_破甲());
    else
        攻击_输出(*目标, r.状态_修正_攻击伤害 * b * 4 * B, b * 2 * k * r.攻击_力度, k * r.攻击_击退, 判断_破甲());
    输出_随机音效(头盔 ? 音效_防具攻击 : 音效_攻击, 随机());
    if (!头盔) return;
    // No roll here, unlike the bite: a helmeted ram stuns each target that 判断_可击晕 accepts.
    if (Data_单位主属性* t = 目标句柄.get(); t && 判断_可击晕(*t)) 输出::输出_状态(t, "晕厥", k晕厥时间);
}

}  // namespace game
