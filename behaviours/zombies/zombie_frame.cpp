/*
 * Supplies the walking, biting and falling apart that the zombie classes share, cut into virtual
 * steps they can replace one at a time. The health update runs a chain of steps that remove parts,
 * drain the corpse and wear down the gear. The state machine moves between "stand", "walk" and
 * "attack", and the "ATTACK" event sends the bite through 攻击_出手 and 攻击_输出. These parts talk to
 * each other through the unit record, above all its health, its stage numbers and its current
 * animation.
 */
#include "behaviours/zombies/zombie_frame.h"

#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "presentation/severed_limb.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"stand", 1, 动画计时::移动},
    {"walk", 5, 动画计时::移动},
    {"attack", 4, 动画计时::攻击},
    {"hit", 3, 动画计时::移动},
    {"bhit", 3, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 3, 动画计时::移动},
};

constexpr std::string_view k断臂槽位[] = {"右小胳膊", "右手"};
constexpr std::string_view k头部槽位[] = {"右眼", "右眼珠", "左眼", "左眼珠", "嘴", "头窝", "头发"};

// One step of gear wear: the stage number and the value stored in 状态_防具损坏修正 for it.
struct 防具阶段 {
    int 阶段;
    float 修正;
};

}  // namespace

std::span<const 动画规格> 僵尸框架::动画表() const {
    return k动画表;
}

// The entry for "ATTACK" points to a virtual method, so a subclass that overrides 响应_攻击 is reached
// without listing the event again.
const 帧事件表& 僵尸框架::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK", &僵尸框架::响应_攻击, {"attack"}},
                                                   {"DEATH_SOUND", &僵尸框架::响应_倒地音效, {"death"}},
                                               });
    return 表;
}

std::span<const std::string_view> 僵尸框架::判断_断臂槽位() const {
    return k断臂槽位;
}

std::span<const std::string_view> 僵尸框架::判断_头部槽位() const {
    return k头部槽位;
}

std::optional<僵尸框架::防具外观> 僵尸框架::判断_防具外观(const std::string& 防具) const {
    // Both kinds of gear share one slot: the first uses displays 0 to 2, the second 3 to 5.
    if (防具 == "路障") return 防具外观{"防具", 0};
    if (防具 == "铁桶") return 防具外观{"防具", 3};
    return std::nullopt;
}

void 僵尸框架::设置槽(std::string_view 槽, int 显示) {
    if (engine::SkeletonAnimation* s = 骨骼()) s->setSlotDisplay(槽, 显示);
}

// The order matters. The head step needs the stage set by the arm step, so one heavy hit can take
// both in a single pass. Death is tested after the decay, to catch health that has just run out.
// The gear comes last because losing the head sets its health to 0.
void 僵尸框架::更新_生命值更新() {
    生命_断臂();
    生命_断头();
    生命_尸体衰减();
    生命_死亡();
    生命_防具();
}

void 僵尸框架::生命_断臂() {
    Data_单位主属性& r = *记录();
    const float C = r.抗性_生命值_尸体, M = r.抗性_生命值_上限;
    // The arm goes halfway between corpse health and maximum: with 100 and 300, at 200 or less.
    // The stage test makes this happen once, and healing does not put the arm back.
    if (r.抗性_生命值_状态 != 0 || r.抗性_生命值 > C + (M - C) * 0.5f) return;
    设置槽("右胳膊", 1);
    for (std::string_view 槽 : 判断_断臂槽位()) 设置槽(槽, -1);
    r.抗性_生命值_状态 = 1;
    // The slots and the stage are already set, so a unit set up with low health looks damaged
    // without a sound or a flying arm.
    if (!r.状态_初始化) return;
    输出_随机音效(音效_断肢, 随机());
    生成_断肢(物体_断肢_胳膊, r.判断_高度 + r.判断_身高 - 1);
}

void 僵尸框架::生命_断头() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值_状态 != 1 || r.抗性_生命值 > r.抗性_生命值_尸体) return;
    设置槽("头部", 1);
    for (std::string_view 槽 : 判断_头部槽位()) 设置槽(槽, -1);
    r.抗性_生命值_状态 = 2;
    r.抗性_防具_生命值 = 0;  // the gear goes with the head; the gear step breaks it this frame
    输出_随机音效(音效_断肢, 随机());
    if (r.状态_初始化) 生成_断肢(物体_断肢_头部, r.判断_高度 + r.判断_身高);
}

void 僵尸框架::生命_尸体衰减() {
    Data_单位主属性& r = *记录();
    const float C = r.抗性_生命值_尸体;
    // A quarter of the corpse health per second: 0 four seconds after reaching it.
    if (r.抗性_生命值 <= C) r.抗性_生命值 += C * 帧时间() * -0.25f;
}

void 僵尸框架::生命_死亡() {
    Data_单位主属性& r = *记录();
    // Set on each update while health is gone, so an animation chosen in between gives way to
    // "death" again.
    if (r.抗性_生命值 <= 0) r.动画_当前动画 = "death";
}

void 僵尸框架::生命_防具() {
    Data_单位主属性& r = *记录();
    const std::optional<防具外观> 外观 = 判断_防具外观(r.抗性_防具);
    if (!外观) return;
    const float G = r.抗性_防具_生命值, Gm = r.抗性_防具_生命值上限;
    // With a gear maximum of 300, stage 1 lasts above 198, stage 2 above 99 and stage 3 above 0;
    // at 0 the gear is broken.
    const 防具阶段 新 = G > 0.66f * Gm ? 防具阶段{1, 1.0f} : G > 0.33f * Gm ? 防具阶段{2, 0.5f}
                                                         : G > 0            ? 防具阶段{3, 0.25f}
                                                                            : 防具阶段{4, 0};
    // Acts only on a change of stage, so the break runs once. Gear health that rises again brings
    // back the display of its new stage.
    if (新.阶段 == r.抗性_防具_生命值状态) return;
    r.抗性_防具_生命值状态 = 新.阶段;
    if (新.阶段 < 4) {
        // Gear with base display 3 shows display 4 at stage 2.
        设置槽(外观->槽, 外观->基础显示 + 新.阶段 - 1);
        r.状态_防具损坏修正 = 新.修正;
        return;
    }
    防具_破碎(外观->槽);
}

void 僵尸框架::防具_破碎(std::string_view 槽) {
    Data_单位主属性& r = *记录();
    设置槽(槽, -1);
    if (!r.状态_初始化) return;
    输出_随机音效(音效_断肢, 随机());
    if (const engine::TemplateRef* t = 防具断肢模板()) 生成_断肢(*t, r.判断_高度 + r.判断_身高 + 0.5f);
}

void 僵尸框架::生成_断肢(const engine::TemplateRef& 模板, float 高度) {
    if (!模板) return;
    const Data_单位主属性& r = *记录();
    const engine::Vec2 位置 = transform().position();
    engine::GameObject* o = engine::instantiate(*模板.get(), 位置, 0);
    if (!o) return;
    Data_断肢主属性* 断肢 = o->getComponentInChildren<Data_断肢主属性>();
    if (!断肢) return;
    if (engine::GameObject* 图 = 断肢->图像.get()) {
        图->transform().setLocalScale({r.移动_当前方向, 1});
        // Only the picture is raised and mirrored; the object itself stays at the unit's position,
        // whose y becomes the landing height below.
        图->transform().setLocalPosition({0, 高度});
    }
    断肢->Y落点 = 位置.y;
}

float 僵尸框架::判断_步长() const {
    const Data_单位主属性& r = *记录();
    // The distance of this frame, not a speed: the throwers lead by it.
    return r.移动_移动速度 * r.属性_尺寸 * r.状态_全局动画 * r.状态_移动动画 * 帧时间();
}

void 僵尸框架::更新_状态机() {
    Data_单位主属性& r = *记录();
    // Cleared on each run, so a speed other than 0 is left only by a frame that walks.
    r.移动_当前速度 = 0;
    const std::string& 状态 = r.动画_当前动画;
    if (状态 == "stand") {
        状态_站立("walk", "attack");
    } else if (状态 == "walk") {
        if (r.判断_当前目标.get()) {
            // The way to a bite leads through "stand", where the attack timer is checked; the unit
            // does not move in this frame.
            切换状态("stand");
            return;
        }
        r.移动_当前速度 = 判断_步长();
        行走(r.移动_当前速度);
    } else if (状态 == "attack") {
        状态_啃咬中("stand");
    }
}

void 僵尸框架::状态_站立(std::string_view 走, std::string_view 咬) {
    const Data_单位主属性& r = *记录();
    if (!r.判断_当前目标.get())
        切换状态(走);
    else if (r.攻击_间隔 >= r.攻击_间隔上限)
        切换状态(咬);
}

void 僵尸框架::状态_啃咬中(std::string_view 站) {
    // Losing the target does not end a bite; only being unable to attack does.
    if (记录()->状态_无法攻击) 切换状态(站);
}

void 僵尸框架::行走(float 距离) {
    // The sign comes from the direction of advance, a separate field from the facing that aims
    // hits and mirrors thrown parts.
    transform().translateWorld({距离 * 记录()->移动_前进方向, 0});
}

// An enemy ahead within biting reach.
扫描范围 僵尸框架::判断_扫描范围() const {
    const Data_单位主属性& r = *记录();
    return 判断_前方范围(r.攻击_范围 * r.属性_尺寸);
}

bool 僵尸框架::判断_目标判断(const Data_单位主属性& data) const {
    return 判断_近战目标(data);
}

void 僵尸框架::响应_倒地音效() {
    输出_随机音效(音效_倒地, 随机());
}

float 僵尸框架::判断_尸体生命值() const {
    return 记录()->抗性_生命值_尸体;
}

// Opens a stroke and gives back its target, or null for a corpse or when none is held. The timer
// is reset before the target is known, so a stroke at nothing still costs the wait.
Data_单位主属性* 僵尸框架::攻击_出手() {
    Data_单位主属性& r = *记录();
    if (r.抗性_生命值 <= 判断_尸体生命值()) return nullptr;  // corpses do not bite
    r.攻击_间隔 = 随机().range(-0.1f, 0.1f);
    // Scans again at the moment of the stroke, since the target may have changed since the
    // animation began.
    更新_目标集判断();
    return r.判断_当前目标.get();
}

void 僵尸框架::攻击_输出(Data_单位主属性& 目标, float 伤害, float 力度, float 击退, float 破甲) {
    Data_单位主属性& r = *记录();
    输出::输出_伤害(&目标.gameObject(), &gameObject(), 伤害, 力度, 击退, r.移动_当前方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, 破甲, r.攻击_防具穿透 * r.状态_修正_防具穿透);
}

float 僵尸框架::判断_伤害() const {
    const Data_单位主属性& r = *记录();
    // The flat bonus is added before the modifier: (100 + 20) × 1.5 = 180.
    return (r.攻击_伤害 + r.状态_附加_攻击伤害) * r.状态_修正_攻击伤害;
}

float 僵尸框架::判断_破甲() const {
    const Data_单位主属性& r = *记录();
    return (r.攻击_破甲比例 + r.状态_附加_破甲比例) * r.状态_修正_破甲比例;
}

void 僵尸框架::攻击_啃咬(float 随机下限, float 随机上限) {
    Data_单位主属性* 目标 = 攻击_出手();
    if (!目标) return;
    const Data_单位主属性& r = *记录();
    // One roll serves both force and knockback, while damage stays fixed. A bite without a target
    // has already returned, so it makes no sound.
    const float k = 随机().range(随机下限, 随机上限);
    攻击_输出(*目标, 判断_伤害(), k * r.攻击_力度, k * r.攻击_击退, 判断_破甲());
    输出_随机音效(音效_攻击, 随机());
}

void 僵尸框架::响应_自我晕厥() {
    Data_单位主属性& r = *记录();
    const Data_单位主属性* 目标 = r.判断_当前目标.get();
    if (!目标 || r.抗性_防具_生命值 > 0) return;
    // The gear's armour counts only while the gear holds: 6 plus 5 gives 11 and can stun the
    // biter, but with the gear broken 6 is too little. A biter whose own gear still holds is
    // spared above.
    const float 护甲 = 目标->抗性_护甲 + (目标->抗性_防具_生命值 > 0 ? 目标->抗性_防具_护甲 : 0);
    if (护甲 >= 10 && 随机().range(0.0f, 100.0f) <= 25) 输出::输出_状态(&r, "晕厥", 4);
}

void 僵尸框架::检查断肢模板(const engine::TemplateRef& t, const char* 字段, const char* 用途, std::vector<engine::TemplateProblem>& problems) {
    if (!t) {
        problems.push_back({字段, std::string("not set: the ") + 用途 + " template is instantiated in battle"});
        return;
    }
    if (!engine::nodeHasComponent(t->root, Data_断肢主属性::staticClass().name(), true)) problems.push_back({字段, "template '" + t->name + "' has no Data_断肢主属性 to throw the part"});
}

void 僵尸框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    行为框架::checkTemplate(problems);
    检查断肢模板(物体_断肢_胳膊, "物体_断肢_胳膊", "severed-arm", problems);
    检查断肢模板(物体_断肢_头部, "物体_断肢_头部", "severed-head", problems);
    const Data_单位主属性* r = 记录();
    // Without a record the gear name is unknown, so only the arm and head templates are checked.
    if (!r) return;
    const std::optional<防具外观> 外观 = 判断_防具外观(r->抗性_防具);
    if (!外观 && r->抗性_防具.empty()) return;
    if (!外观) {
        problems.push_back({"抗性_防具", "gear '" + r->抗性_防具 + "' has no displays on " + classInfo().name() + ": it would never show its wear", "Data_单位主属性"});
        return;
    }
    if (const engine::TemplateRef* t = 防具断肢模板()) 检查断肢模板(*t, "物体_断肢_防具", "severed-gear", problems);
    const engine::SkeletonData* d = 骨骼数据();
    if (!d) return;
    const int 槽 = d->findSlot(外观->槽);
    // Three wear stages need three displays from the base on: a base of 3 uses 3 to 5, so the slot
    // must have at least 6.
    const int 需要 = 外观->基础显示 + 3;
    if (槽 < 0)
        problems.push_back({"抗性_防具", "gear '" + r->抗性_防具 + "' shows on slot '" + std::string(外观->槽) + "', which skeleton '" + d->name + "' lacks", "Data_单位主属性"});
    else if (static_cast<int>(d->slots[static_cast<size_t>(槽)].displays.size()) < 需要)
        problems.push_back({"抗性_防具", "gear '" + r->抗性_防具 + "' shows displays " + std::to_string(外观->基础显示) + ".." + std::to_string(需要 - 1) + " of slot '" + std::string(外观->槽) + "', skeleton '" + d->name + "' has " + std::to_string(d->slots[static_cast<size_t>(槽)].displays.size()), "Data_单位主属性"});
}

}  // namespace game
