/*
 * Runs a stationary barrage that counts friendly flower units nearby, turns that count into a
 * number of petals, fires them one at a time at enemies and then fades out. Each frame goes
 * through setup, attack and lifetime in that order, because setup fixes the firing interval the
 * attack step waits for. Setup itself waits until the skill record holds a nonzero row. The petal
 * count, the lifetime and the current target are shared between the steps, and the last petal cuts
 * the lifetime down to the fade.
 */
#include "skills_equipment/blossom_barrage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "platform/render/mesh_renderer.h"
#include "projectiles/barrage_petal.h"
#include "projectiles/homing_steering.h"
#include "projectiles/projectile_record.h"
#include "skills_equipment/skill_record.h"

namespace game {

namespace {

constexpr float k抬升 = 1;  // the barrage floats this far above the tapped cell
constexpr float k花朵距离 = 2.5f;
constexpr float k目标距离 = 4.5f;
constexpr int k子弹上限 = 10;
// Together with the cap this bounds the pace: 10 petals leave 0.2 s apart, 4 leave 0.5 s apart.
constexpr float k发射时长 = 2;  // all petals leave within it
constexpr float k淡出时间 = 0.5f;
constexpr float k子弹速度 = 10;

}  // namespace

void AI_繁花轰击::describe(engine::ClassBuilder<AI_繁花轰击>& c) {
    c.field("Data_主属性", &AI_繁花轰击::Data_主属性);
    c.field("Data_Arm", &AI_繁花轰击::Data_Arm);
    c.field("属性_生命周期", &AI_繁花轰击::属性_生命周期);
    c.field("属性_子弹", &AI_繁花轰击::属性_子弹);
    c.field("状态_子弹初始化", &AI_繁花轰击::状态_子弹初始化);
    c.field("判断_当前目标集", &AI_繁花轰击::判断_当前目标集);
    c.field("判断_当前目标", &AI_繁花轰击::判断_当前目标);
    c.field("音效_攻击", &AI_繁花轰击::音效_攻击);
    c.field("物体_子弹", &AI_繁花轰击::物体_子弹);
    c.method("更新_子弹初始化", &AI_繁花轰击::更新_子弹初始化);
    c.method("更新_攻击", &AI_繁花轰击::更新_攻击);
    c.method("更新_生命周期", &AI_繁花轰击::更新_生命周期);
    c.method("更新_目标集判断", &AI_繁花轰击::更新_目标集判断);
    c.method("更新_目标集判断_花朵", &AI_繁花轰击::更新_目标集判断_花朵);
}

void AI_繁花轰击::start() {
    transform().translateWorld({0, k抬升});
    // Only the picture floats: the volume stays on the tapped point, so the
    // row that reports itself is the cell's, not the one above it.
    if (engine::BoxVolume* box = gameObject().getComponent<engine::BoxVolume>()) box->setOffset({box->offset.x, box->offset.y - k抬升});
    if (Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get()) m->检测单位_安排扫描(*this);
    if (engine::SkeletonAnimation* s = Data_Arm.get()) {
        s->fadeIn(0, "stand");
        s->timeScale = Manager_游戏管理器::判断_游戏速度();
    }
    // A negative direction mirrors the picture.
    if (const Data_技能主属性* r = Data_主属性.get()) transform().setLocalScale({r->移动_前进方向, 1});
}

void AI_繁花轰击::update() {
    if (engine::SkeletonAnimation* s = Data_Arm.get()) s->timeScale = Manager_游戏管理器::判断_游戏速度();
    更新_子弹初始化();
    更新_攻击();
    更新_生命周期();
}

// Horizontal gap from the barrage to the unit's edge, so a unit 3 away with range 0.5 and size 2
// counts as 2. It goes negative on overlap. Height is ignored, so the lift in start() does not
// affect it.
float AI_繁花轰击::判断_边距(const Data_单位主属性& U) const {
    return std::fabs(transform().position().x - U.transform().position().x) - U.判断_碰撞范围 * U.属性_尺寸;
}

std::vector<Data_单位主属性*> AI_繁花轰击::判断_附近单位() const {
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    const Data_技能主属性* r = Data_主属性.get();
    if (!m || !r) return {};
    return m->单位集_三行(r->判断_行);
}

void AI_繁花轰击::更新_子弹初始化() {
    Data_技能主属性* r = Data_主属性.get();
    // Row 0 means the row is not known yet, so setup retries next frame. The flag keeps it to one
    // run; a second would add the same flowers again.
    if (状态_子弹初始化 || !r || r->判断_行 == 0) return;
    状态_子弹初始化 = true;
    更新_目标集判断_花朵();
    // Never 0 (the interval divides by it) nor more than the cap, whatever the data or the tags say.
    属性_子弹 = std::clamp(属性_子弹, 1, k子弹上限);
    r->攻击_间隔上限 = k发射时长 / static_cast<float>(属性_子弹);
}

void AI_繁花轰击::更新_目标集判断_花朵() {
    for (const Data_单位主属性* U : 判断_附近单位()) {
        if (!判断_目标判断_花朵(*U)) continue;
        // Stops once the cap is reached. With 9 petals, a flower counting 3 gives min(10, 12) = 10
        // and the next one ends the loop.
        if (属性_子弹 > k子弹上限 - 1) break;
        属性_子弹 = std::min(k子弹上限, 属性_子弹 + U->标签_计数);
    }
}

bool AI_繁花轰击::判断_目标判断_花朵(const Data_单位主属性& U) const {
    const Data_技能主属性* r = Data_主属性.get();
    if (!r || !(U.抗性_生命值 > 0) || U.判断_阵营 != r->判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || !U.标签_花朵) return false;
    return 判断_边距(U) <= k花朵距离 && std::abs(U.判断_行 - r->判断_行) <= 1;
}

bool AI_繁花轰击::判断_目标判断(const Data_单位主属性& U) const {
    const Data_技能主属性* r = Data_主属性.get();
    // The petals' own test: a target they could never hit would waste them all.
    if (!r || !BAI_繁花轰击子弹::判断_可命中(U, r->判断_阵营)) return false;
    const float 边距 = 判断_边距(U);
    if (边距 > k目标距离 || std::abs(U.判断_行 - r->判断_行) > 1) return false;
    const Data_单位主属性* 当前 = 判断_当前目标.get();
    // Accepting the current target itself lets 更新_攻击 use this same test to ask whether it is still
    // valid.
    if (!当前 || 当前 == &U) return true;
    return 判断_更强目标(U, 边距, *当前, 判断_边距(*当前));
}

// Keeps a running best: each accepted unit becomes the current target, and the next one is
// compared with it.
void AI_繁花轰击::更新_目标集判断() {
    const Data_技能主属性* r = Data_主属性.get();
    if (!r || r->判断_行 == 0) return;
    // Chosen afresh: a target that can no longer be hit is not kept for want of another.
    判断_当前目标.reset();
    for (Data_单位主属性* U : 判断_附近单位())
        if (判断_目标判断(*U)) 判断_当前目标 = U;
}

void AI_繁花轰击::更新_攻击() {
    Data_技能主属性* r = Data_主属性.get();
    if (!r) return;
    // Charging stops at the limit, so a long wait for a target stores one shot, not a burst.
    if (r->攻击_间隔 < r->攻击_间隔上限) r->攻击_间隔 += Manager_游戏管理器::判断_游戏帧时间();
    // No petal leaves once the fade has begun, even if some remain.
    if (属性_子弹 <= 0 || !(属性_生命周期 > k淡出时间)) return;
    if (r->攻击_间隔 < r->攻击_间隔上限 || !判断_当前目标) return;
    if (const Data_单位主属性* t = 判断_当前目标.get(); !t || !判断_目标判断(*t)) 更新_目标集判断();
    // Nobody left to fire at: the petal and the timer wait for the next one.
    Data_单位主属性* 目标 = 判断_当前目标.get();
    if (!目标) return;
    r->攻击_间隔 = 0;
    输出_随机音效(音效_攻击, scene().random());
    发射(*r, *目标);
    // The guard above ensures more than the fade time was left, so this only ever shortens the
    // life.
    if (--属性_子弹 <= 0) 属性_生命周期 = k淡出时间;
}

void AI_繁花轰击::发射(Data_技能主属性& r, Data_单位主属性& 目标) {
    const engine::Template* t = 物体_子弹.get();
    engine::GameObject* o = t ? engine::instantiate(*t, transform().position(), 0) : nullptr;
    Data_子弹主属性* P = o ? o->getComponent<Data_子弹主属性>() : nullptr;
    if (!P) return;
    P->抗性_生命值_上限 = 1;
    P->抗性_生命值 = 1;
    // The layer of the camp, as every projectile's: a petal of a camp-2 barrage must meet camp 1.
    输出::输出_阵营_子弹(P, r.判断_阵营);
    P->攻击_伤害 = r.攻击_伤害;
    // One draw scales both force and knockback, keeping their ratio: at 1.5, 4 and 2 become 6 and
    // 3. Damage is not scattered. The draw comes from the scene's generator, so adding or moving
    // one changes later results.
    const float 随机 = scene().random().range(0.5f, 1.5f);
    P->攻击_力度 = r.攻击_力度 * 随机;
    P->攻击_击退 = r.攻击_击退 * 随机;
    P->移动_移动速度 = k子弹速度;
    P->攻击_破甲比例 = r.攻击_破甲比例;
    P->攻击_防具穿透 = r.攻击_防具穿透;
    P->判断_当前目标 = &目标;
    if (auto* 花瓣 = o->getComponent<BAI_繁花轰击子弹>()) 花瓣->Data_移动目标 = 目标.transform().position();
}

void AI_繁花轰击::更新_生命周期() {
    属性_生命周期 -= Manager_游戏管理器::判断_游戏帧时间();
    if (engine::SkeletonAnimation* s = Data_Arm.get()) {
        // The factor 2 is 1 / k淡出时间 and must change with it: 0.5 s left gives alpha 1, 0.25 s
        // gives 0.5.
        const float a = 属性_生命周期 <= k淡出时间 ? std::max(0.0f, 2 * 属性_生命周期) : 1;
        for (engine::Transform* 子 : s->transform().children())
            if (auto* 材质 = 子->gameObject().getComponent<engine::MeshRenderer>()) 材质->color = {1, 1, 1, a};
    }
    if (属性_生命周期 <= 0 && !gameObject().destroyed()) scene().destroy(&gameObject());
}

void AI_繁花轰击::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!Data_主属性) problems.push_back({"Data_主属性", "not set: the skill record of this object"});
    if (!gameObject().getComponent<engine::BoxVolume>()) problems.push_back({"", "the barrage's object needs a BoxVolume: the row it stands in reports itself through it"});
    const engine::SkeletonAnimation* s = Data_Arm.get();
    // Stays null when either the animation or its skeleton is unset, so one message covers both.
    const engine::SkeletonData* d = s ? s->skeleton.get() : nullptr;
    if (!d)
        problems.push_back({"Data_Arm", "names no skeleton"});
    else if (d->findAnimation("stand") < 0)
        problems.push_back({"Data_Arm", "skeleton '" + d->name + "' has no animation 'stand'"});
    const engine::Template* t = 物体_子弹.get();
    if (!t)
        problems.push_back({"物体_子弹", "not set: the petal"});
    else if (!engine::nodeHasComponent(t->root, "Data_子弹主属性") || !engine::nodeHasComponent(t->root, "BAI_繁花轰击子弹"))
        problems.push_back({"物体_子弹", "template '" + t->name + "' needs Data_子弹主属性 and BAI_繁花轰击子弹 on its root object"});
}

}  // namespace game
