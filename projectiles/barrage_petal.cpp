/*
 * Flies a petal at one chosen unit and lets it strike that unit alone. 物理_飞行前 takes a fresh aim
 * point and heading from the target and 物理_移动 then uses them, so the two must run in that order
 * within a step. The same hit test serves steering and contact: failing it in flight ends the
 * petal, failing it on contact lets the petal pass through.
 */
#include "projectiles/barrage_petal.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "projectiles/homing_steering.h"
#include "projectiles/projectile_record.h"

namespace game {

void BAI_繁花轰击子弹::describe(engine::ClassBuilder<BAI_繁花轰击子弹>& c) {
    c.field("Data_目标", &BAI_繁花轰击子弹::Data_目标);
    c.field("Data_移动目标", &BAI_繁花轰击子弹::Data_移动目标);
    c.field("音效_攻击", &BAI_繁花轰击子弹::音效_攻击);
}

bool BAI_繁花轰击子弹::判断_可命中(const Data_单位主属性& U, int 阵营) {
    // The bar is corpse health, not 0: with a corpse value of 50, a unit at 50 is already refused.
    if (!(U.抗性_生命值 > U.抗性_生命值_尸体) || U.判断_阵营 == 阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_远程 || U.无法检测_子弹) return false;
    return U.判断_碰撞类型 == 单位_碰撞类型::地面 || U.判断_碰撞类型 == 单位_碰撞类型::低空;
}

bool BAI_繁花轰击子弹::判断_目标判断(const Data_单位主属性& U) const {
    const Data_子弹主属性* P = Data_主属性.get();
    return P && P->判断_当前目标.get() == &U && 判断_可命中(U, P->判断_阵营);
}

void BAI_繁花轰击子弹::物理_飞行前(Data_子弹主属性& P) {
    if (!(P.抗性_生命值 > 0)) return;
    const Data_单位主属性* 目标 = P.判断_当前目标.get();
    if (!目标 || !判断_目标判断(*目标)) {
        P.抗性_生命值 = 0;  // gives up: wilts where it is
        return;
    }
    Data_移动目标 = 目标->transform().position();
    P.移动_移动方向 = 追踪_方向(transform().position(), Data_移动目标);
    // Mirrored when flying to -x, so the hit box stretches back over the path.
    if (P.移动_移动方向.x != 0) transform().setLocalScale({P.移动_移动方向.x < 0 ? -1.0f : 1.0f, 1});
}

void BAI_繁花轰击子弹::物理_移动(Data_子弹主属性& P, float 步长) {
    追踪_移动(transform(), Data_移动目标, P.移动_移动方向, P.移动_移动速度 * 步长);
}

void BAI_繁花轰击子弹::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    if (!P || P->抗性_生命值 <= 0) return;
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    if (!U || !判断_目标判断(*U)) return;
    P->抗性_生命值 -= 1;
    输出_命中(*U, 伤害_弹药类型::射击, 伤害_属性类型::魔法);
    输出_随机音效(音效_攻击, scene().random());
}

}  // namespace game
