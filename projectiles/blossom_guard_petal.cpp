/*
 * Keeps a petal circling its guard until a scan gives it an enemy, then flies it there to strike.
 * 更新_目标集判断 fills 判断_当前目标, 物理_飞行前 turns that target or the ring anchor into a point and a heading,
 * and 物理_移动 follows them. 判断_目标判断 serves both scan and contact, so the rule that picks a better
 * target also decides who can be struck on the way. Without the guard's record the petal's health
 * goes to 0.
 */
#include "projectiles/blossom_guard_petal.h"

#include <cmath>

#include "combat/game_manager.h"
#include "combat/neighbour_rows.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "projectiles/barrage_petal.h"
#include "projectiles/homing_steering.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr float k追踪范围 = 4.5f;   // edge distance from the guard, not scaled by size
constexpr float k环绕半径 = 1.75f;  // beyond the anchor, along its up direction

// Horizontal distance to the unit's near edge: centres 5 apart, with range 0.5 and size 2, give 5
// - 1 = 4, which is within 4.5.
float 边距(const Data_单位主属性& 主人, const Data_单位主属性& U) {
    return std::fabs(主人.transform().position().x - U.transform().position().x) - U.判断_碰撞范围 * U.属性_尺寸;
}

}  // namespace

void BAI_繁花守卫子弹::describe(engine::ClassBuilder<BAI_繁花守卫子弹>& c) {
    c.field("Data_目标", &BAI_繁花守卫子弹::Data_目标);
    c.field("Data_移动目标", &BAI_繁花守卫子弹::Data_移动目标);
    c.field("状态_子弹状态", &BAI_繁花守卫子弹::状态_子弹状态);
    c.field("音效_攻击", &BAI_繁花守卫子弹::音效_攻击);
    c.method("更新_目标集判断", &BAI_繁花守卫子弹::更新_目标集判断);
}

void BAI_繁花守卫子弹::start() {
    if (Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get()) m->检测单位_安排扫描(*this);
    // Runs a whole step at once, so 判断_主人 must be set by now: without it that step already empties
    // the petal's health.
    子弹框架::start();
}

bool BAI_繁花守卫子弹::判断_目标判断(const Data_单位主属性& U) const {
    const Data_子弹主属性* P = Data_主属性.get();
    const Data_单位主属性* 主人 = P ? P->判断_主人.get() : nullptr;
    if (!主人 || !BAI_繁花轰击子弹::判断_可命中(U, P->判断_阵营)) return false;
    const float e = 边距(*主人, U);
    if (e > k追踪范围 || std::abs(U.判断_行 - 主人->判断_行) > 1) return false;
    // Against the current target: the tougher passes, then the strictly nearer.
    const Data_单位主属性* C = P->判断_当前目标.get();
    return !C || C == &U || 判断_更强目标(U, e, *C, 边距(*主人, *C));
}

void BAI_繁花守卫子弹::更新_目标集判断() {
    Data_子弹主属性* P = Data_主属性.get();
    const Data_单位主属性* 主人 = P ? P->判断_主人.get() : nullptr;
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!主人 || !m || 主人->判断_行 == 0) return;
    // Cleared first, so an old target has to qualify again. Each unit that passes becomes the
    // yardstick for the next: toughness 300, 500, 400 in turn leaves the 500.
    P->判断_当前目标.reset();
    const float x = 主人->transform().position().x;
    遍历邻近行(*m, 主人->判断_行, P->判断_阵营, {x - k追踪范围, x + k追踪范围, true}, [&](Data_单位主属性& d) {
        if (判断_目标判断(d)) P->判断_当前目标 = &d;
        return false;
    });
}

void BAI_繁花守卫子弹::物理_飞行前(Data_子弹主属性& P) {
    const Data_单位主属性* 主人 = P.判断_主人.get();
    if (!主人) P.抗性_生命值 = 0;  // the guard is gone: wilt
    const float s = 主人 ? 主人->移动_前进方向 : 1.0f;
    const float 步 = Manager_游戏管理器::判断_游戏帧时间();
    if (engine::SkeletonAnimation* 骨骼 = P.Data_Arm.get()) {
        engine::Transform& t = 骨骼->transform();
        t.setLocalRotation(t.localRotation() + s * -200 * 步);
    }
    // A spent petal keeps its last point and heading, which 物理_移动 still follows while it wilts.
    if (P.抗性_生命值 <= 0) return;
    // Only existence is checked here; a target that stopped qualifying is followed until the next
    // scan, while a contact tests it in full.
    if (const Data_单位主属性* 目标 = P.判断_当前目标.get()) {
        状态_子弹状态 = 繁花守卫子弹状态::追踪;
        追踪_指向(P, 目标->transform().position());
        return;
    }
    状态_子弹状态 = 繁花守卫子弹状态::环绕;
    // Without an anchor it keeps its course.
    const engine::GameObject* 位 = Data_目标.get();
    if (!位) return;
    const engine::Transform& a = 位->transform();
    // The anchor's up direction in world space. Normalising it keeps the radius at 1.75 whatever
    // the anchor's scale; a zero length falls back to straight up.
    engine::Vec2 上 = a.transformPoint({0, 1}) - a.position();
    const float 长 = std::sqrt(上.x * 上.x + 上.y * 上.y);
    上 = 长 > 0 ? 上 * (1 / 长) : engine::Vec2{0, 1};
    追踪_指向(P, a.position() + 上 * k环绕半径);
}

void BAI_繁花守卫子弹::追踪_指向(Data_子弹主属性& P, engine::Vec2 点) {
    Data_移动目标 = 点;
    P.移动_移动方向 = 追踪_方向(transform().position(), 点);
    // Mirrored when flying to -x, so the hit box stretches back over the path.
    if (P.移动_移动方向.x != 0) transform().setLocalScale({P.移动_移动方向.x < 0 ? -1.0f : 1.0f, 1});
}

void BAI_繁花守卫子弹::物理_移动(Data_子弹主属性& P, float 步长) {
    追踪_移动(transform(), Data_移动目标, P.移动_移动方向, P.移动_移动速度 * 步长);
}

void BAI_繁花守卫子弹::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    // The guard first: its record gives the strength of the hit.
    const Data_单位主属性* 主人 = P ? P->判断_主人.get() : nullptr;
    if (!主人 || P->抗性_生命值 <= 0) return;
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    // A homing petal flies through enemies weaker than its target.
    if (!U || !判断_目标判断(*U)) return;
    // Read from the guard at the moment of contact, so modifiers gained or lost during the flight
    // count.
    P->攻击_伤害 = 主人->攻击_伤害 * 主人->状态_修正_攻击伤害;
    // One draw scales both force and knockback, so they rise and fall together.
    const float r = scene().random().range(0.5f, 1.5f);
    P->攻击_力度 = 主人->攻击_力度 * r;
    P->攻击_击退 = 主人->攻击_击退 * r;
    P->攻击_破甲比例 = 主人->攻击_破甲比例 * 主人->状态_修正_破甲比例;
    P->攻击_防具穿透 = 主人->攻击_防具穿透 * 主人->状态_修正_防具穿透;
    P->抗性_生命值 -= 1;
    输出_命中(*U, 伤害_弹药类型::射击, 伤害_属性类型::魔法);
    输出_随机音效(音效_攻击, scene().random());
}

void BAI_繁花守卫子弹::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    子弹框架::checkTemplate(problems);
    if (音效_攻击.empty()) problems.push_back({"音效_攻击", "empty: one clip is played per hit"});
}

}  // namespace game
