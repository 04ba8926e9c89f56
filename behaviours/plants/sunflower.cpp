/*
 * Runs a plant with two timers, one for making a pickup and one for a melee strike. The state
 * machine only picks the animation out of stand; the work is done when that animation fires its
 * SPELL or ATTACK event. Each timer is restarted in its event handler, not at the state change, so
 * an animation cut short before its event leaves the timer full and the action still due.
 */
#include "behaviours/plants/sunflower.h"

#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "resources/sun_pickup.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"spell", 1, 动画计时::攻击},
    {"attack", 1, 动画计时::攻击},
    {"hit", 3, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

constexpr int k阳光值 = 25;

}  // namespace

void AI_向日葵::describe(engine::ClassBuilder<AI_向日葵>& c) {
    c.field("音效_攻击", &AI_向日葵::音效_攻击);
    c.field("音效_技能", &AI_向日葵::音效_技能);
    c.field("技能_间隔上限", &AI_向日葵::技能_间隔上限);
    c.field("技能_间隔", &AI_向日葵::技能_间隔);
    c.field("物体_阳光", &AI_向日葵::物体_阳光);
}

std::span<const 动画规格> AI_向日葵::动画表() const {
    return k动画表;
}

std::string AI_向日葵::判断_初始状态() {
    return 判断_种下状态();
}

// Repeated on every health update at 0 or below, so a state chosen in between cannot keep a dead
// plant out of the death animation.
void AI_向日葵::更新_生命值更新() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

void AI_向日葵::更新_状态机() {
    Data_单位主属性& r = *记录();
    // The sun cadence follows the attack-animation speed, like the strikes.
    if (技能_间隔 < 技能_间隔上限) 技能_间隔 += 帧时间() * r.状态_全局动画 * r.状态_攻击动画;
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        // No timer is reset here. With both full, attack is requested after spell, and 技能_间隔 stays
        // at its limit until a spell really fires.
        if (技能_间隔 >= 技能_间隔上限) 切换状态("spell");
        // A strike ready in the same frame goes first; the sun follows it.
        if (r.判断_当前目标.get() && r.攻击_间隔 >= r.攻击_间隔上限) 切换状态("attack");
    } else if (状态 == "attack") {
        // Only the strike is broken off here; a spell already running has no such branch and goes
        // on to make its sun.
        if (r.状态_无法攻击) 切换状态("stand");
    }
}

void AI_向日葵::更新_动画更新() {
    if (!记录()) return;
    // After the state machine: a stun overrides a sun or strike chosen this frame.
    状态_晕厥();
    行为框架::更新_动画更新();
}

bool AI_向日葵::判断_目标判断(const Data_单位主属性& data) const {
    return 判断_近战目标(data);
}

扫描范围 AI_向日葵::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    return 判断_前方范围(r.攻击_范围 * r.属性_尺寸);
}

const 帧事件表& AI_向日葵::帧事件() const {
    // Built once and shared by all sunflowers, so an entry must not depend on one plant's data.
    // The last list names the animation an event belongs to.
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &AI_向日葵::响应_攻击, {"attack"}},
                                                   {"SPELL", &AI_向日葵::响应_生产, {"spell"}},
                                                   {"SPELL_END", &AI_向日葵::响应_回到站立, {"spell"}},
                                                   {"REDY_END", &AI_向日葵::响应_回到站立, {"redy"}},
                                               });
    return 表;
}

void AI_向日葵::响应_攻击() {
    Data_单位主属性& r = *记录();
    // Restarted before the target is known, so a strike at nothing still costs an interval. With a
    // limit of 1.5 the next one needs 1.4 to 1.6 on the timer, which keeps neighbours from
    // striking in step.
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    // The target seen when the animation began may be gone by the time the blow lands, hence a new
    // scan and the null check.
    更新_目标集判断();
    Data_单位主属性* 目标 = r.判断_当前目标.get();
    if (!目标) return;
    const float k = 随机().range(0.5f, 3.0f);
    // Bonuses add before the multiplier: (20 + 5) * 1.5 gives 37.5 damage. The random k scales
    // force and knockback alike, never the damage.
    输出::输出_伤害(&目标->gameObject(), &gameObject(), (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害, k * r.攻击_力度, k * r.攻击_击退, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战,
                    (r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例, r.攻击_防具穿透 * r.状态_修正_防具穿透);
    输出_随机音效(音效_攻击, 随机());
}

void AI_向日葵::响应_生产() {
    Data_单位主属性& r = *记录();
    // Spent before the template is checked: without one the cycle runs on, with sound but no
    // pickup, instead of retrying every frame.
    技能_间隔 = 0;
    输出_随机音效(音效_技能, 随机());
    if (!物体_阳光) return;
    engine::GameObject* o = engine::instantiate(*物体_阳光.get(), transform().position() + engine::Vec2{0, 0.8f}, 0);
    if (!o) return;
    Data_阳光* 阳光 = o->getComponent<Data_阳光>();
    if (!阳光) {
        scene().destroy(o);  // refused when the data loads
        return;
    }
    // Worth 25 at any size; only the picture grows with the flower. The
    // template's kind (a produced sun) stands: it hops, lands and collects itself.
    阳光->属性_阳光值 = k阳光值;
    阳光->速度_Y速度 = 6;
    阳光->速度_X速度 = 随机().range(-3.0f, 3.0f);
    // The landing height is the plant's own y, 0.8 below the point where the sun appears.
    阳光->位置_Y落点 = transform().position().y;
    o->transform().setLocalScale({r.属性_尺寸, r.属性_尺寸});
}

// Reports the template faults that would make 响应_生产 return without a sun.
void AI_向日葵::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    if (!物体_阳光)
        problems.push_back({"物体_阳光", "not set: the sunflower makes its sun from this template"});
    else if (!engine::nodeHasComponent(物体_阳光->root, Data_阳光::staticClass().name()))
        problems.push_back({"物体_阳光", "template '" + 物体_阳光->name + "' has no Data_阳光 on its root object"});
}

}  // namespace game
