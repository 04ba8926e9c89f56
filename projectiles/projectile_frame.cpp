/*
 * Runs the life of a projectile, with hooks for each kind to override. Every step goes through
 * 更新_物理更新: place the picture, steer, move, stretch the hit box over the path, let the kind drop a
 * lost aim, then end the projectile if its health is gone. Contacts arrive separately and only
 * lower the health in the projectile record, so the ending is left to the step. The death
 * animation's DEATH event finally removes the object.
 */
#include "projectiles/projectile_frame.h"

#include <cmath>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "platform/render/sorting_group.h"
#include "presentation/draw_order.h"
#include "projectiles/projectile_record.h"

namespace game {

void 子弹框架::describe(engine::ClassBuilder<子弹框架>& c) {
    c.field("Data_主属性", &子弹框架::Data_主属性);
    c.method("更新_物理更新", &子弹框架::更新_物理更新);
}

void 子弹框架::start() {
    Data_子弹主属性* P = Data_主属性.get();
    if (!P) return;
    engine::SkeletonAnimation* s = P->Data_Arm.get();
    if (s) s->play(0, "zd_stand");
    // Saved because the step below overwrites it when it stretches the box.
    const float 出发点 = P->碰撞_碰撞箱上位置;
    更新_物理更新();
    // No contact test has seen this step: the next box still reaches back to
    // where the projectile appeared, so a unit standing there is met.
    P->碰撞_碰撞箱上位置 = 出发点;
    if (s) {
        // The listener holds a Ref and not a bare this, so an event raised after the behaviour is
        // gone finds null and does nothing.
        const engine::Ref<子弹框架> 自身(this);
        s->addEventListener([自身](const std::string& 事件, const std::string&) {
            if (子弹框架* b = 自身.get()) b->响应_事件响应("frameEvent", 事件);
        });
    }
}

void 子弹框架::更新_物理更新() {
    Data_子弹主属性* P = Data_主属性.get();
    if (!P) return;
    engine::SkeletonAnimation* s = P->Data_Arm.get();
    if (s) {
        s->transform().setLocalPosition({0, P->判断_高度});
        // 100 in front of units at the same depth.
        if (auto* g = s->gameObject().getComponent<engine::SortingGroup>()) g->sortingOrder = 判断_绘制顺序(transform().position().y) + 100;
    }
    物理_飞行前(*P);
    if (P->抗性_生命值 > 0 || 判断_耗尽后移动()) 物理_移动(*P, Manager_游戏管理器::判断_游戏帧时间());
    // Must follow the move, since it measures how far the object has just travelled.
    物理_拉伸碰撞箱(*P);
    物理_耗尽前(*P);
    // Catches health lost to a contact since the last step as well as in this one. Steps go on
    // while the death animation plays, so 状态_命中 keeps the ending from running again.
    if (P->抗性_生命值 <= 0 && !P->状态_命中) {
        P->状态_命中 = true;
        物理_耗尽(*P);
    }
}

void 子弹框架::物理_移动(Data_子弹主属性& P, float 步长) {
    transform().translateWorld(P.移动_移动方向 * (P.移动_移动速度 * 步长));
}

void 子弹框架::物理_拉伸碰撞箱(Data_子弹主属性& P) {
    engine::BoxVolume* box = P.Data_Col.get();
    if (!box) return;
    // The box reaches back over this step's path (the object is mirrored when
    // flying to -x, so a negative local offset always points backwards), so a
    // unit passed during the step is still inside it.
    const float x = transform().position().x;
    // Flying from x 3 to 3.5 with thickness 0.2 gives width 0.7 and offset -0.25, so the box spans
    // 2.9 to 3.6: the path plus half the thickness at each end. Only x is measured; vertical
    // travel adds nothing.
    const float d = std::fabs(x - P.碰撞_碰撞箱上位置);
    box->setSize({d + P.碰撞_碰撞箱厚度, box->size.y});
    box->setOffset({-d / 2, box->offset.y});
    P.碰撞_碰撞箱上位置 = x;
}

void 子弹框架::物理_耗尽(Data_子弹主属性& P) {
    engine::SkeletonAnimation* s = P.Data_Arm.get();
    if (!s) return;
    s->play(0, "zd_death");
    // Undoes any playback rate set during flight, so the death animation and its DEATH event come
    // at normal speed.
    s->timeScale = 1;
    engine::Transform& t = s->transform();
    t.setLocalRotation(t.localRotation() + scene().random().range(0.0f, 360.0f));
}

// Switching the box off and on makes the engine forget its present contacts, so units still inside
// are reported to onTriggerEnter again.
void 子弹框架::物理_重新检测(Data_子弹主属性& P) {
    if (engine::BoxVolume* box = P.Data_Col.get()) {
        box->setEnabled(false);
        box->setEnabled(true);
    }
}

float 子弹框架::判断_方向(const Data_子弹主属性& P) {
    // A sign, not the component itself: heading (0.6, 0.8) gives 1, and a vertical heading with x
    // 0 also counts as 1.
    return P.移动_移动方向.x < 0 ? -1.0f : 1.0f;
}

void 子弹框架::输出_命中(Data_单位主属性& 目标, 伤害_弹药类型 弹药类型, 伤害_属性类型 属性类型) {
    const Data_子弹主属性& P = *Data_主属性.get();
    输出::输出_伤害(&目标.gameObject(), &gameObject(), P.攻击_伤害, P.攻击_力度, P.攻击_击退, 判断_方向(P), 属性类型, 弹药类型, P.攻击_破甲比例, P.攻击_防具穿透);
}

void 子弹框架::响应_事件响应(const std::string& 类型, const std::string& 事件) {
    if (类型 == "frameEvent" && 事件 == "DEATH" && !gameObject().destroyed()) scene().destroy(&gameObject());
}

// Gathers as many problems as it can in one pass; a missing record or skeleton ends it early,
// because the later checks read through them.
void 子弹框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!gameObject().getComponent<engine::BoxVolume>()) problems.push_back({"", "the projectile's object needs a BoxVolume (its hit box): the behaviour stretches it every physics step"});
    const Data_子弹主属性* P = Data_主属性.get();
    if (!P) {
        problems.push_back({"Data_主属性", "not set: the projectile record of this object"});
        return;
    }
    if (&P->gameObject() != &gameObject()) problems.push_back({"Data_主属性", "the projectile record must be on the behaviour's own object"});
    const engine::SkeletonAnimation* s = P->Data_Arm.get();
    const engine::SkeletonData* d = s ? s->skeleton.get() : nullptr;
    if (!d) {
        problems.push_back({"Data_主属性", "the projectile record's Data_Arm names no skeleton"});
        return;
    }
    for (const char* a : {"zd_stand", "zd_death"})
        if (d->findAnimation(a) < 0) problems.push_back({"", "skeleton '" + d->name + "' has no animation '" + a + "'"});
    // A spent projectile waits for "DEATH" to go: without it, it stays for ever.
    if (const int i = d->findAnimation("zd_death"); i >= 0) {
        bool ends = false;
        for (const engine::EventData& e : d->animations[static_cast<size_t>(i)].events)
            ends = ends || (e.type == engine::EventType::Frame && e.name == "DEATH");
        if (!ends) problems.push_back({"", "skeleton '" + d->name + "': animation 'zd_death' never raises \"DEATH\", which removes the spent projectile"});
    }
}

}  // namespace game
