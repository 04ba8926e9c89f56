#include "projectiles/cabbage_shell.h"

#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr float k下落加速度 = 50;  // height units per second², times the speed factor
constexpr float k自转 = 600;       // degrees per second of game time

}  // namespace

void BAI_卷心菜投手子弹::describe(engine::ClassBuilder<BAI_卷心菜投手子弹>& c) {
    c.field("音效_攻击", &BAI_卷心菜投手子弹::音效_攻击);
    c.field("判断_落地", &BAI_卷心菜投手子弹::判断_落地);
}

bool BAI_卷心菜投手子弹::判断_目标判断(const Data_单位主属性& U) const {
    const Data_子弹主属性& P = *Data_主属性.get();
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 == P.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_远程 || U.无法检测_子弹) return false;
    const 单位_碰撞类型 t = U.判断_碰撞类型;
    if (t != 单位_碰撞类型::地面 && t != 单位_碰撞类型::低矮 && t != 单位_碰撞类型::低空) return false;
    return U.判断_行 == P.判断_行;
}

void BAI_卷心菜投手子弹::物理_移动(Data_子弹主属性& P, float 步长) {
    if (engine::SkeletonAnimation* s = P.Data_Arm.get()) {
        engine::Transform& t = s->transform();
        const float σ = P.移动_移动方向.x >= 0 ? 1.0f : -1.0f;
        t.setRotation(t.rotation() - k自转 * σ * 步长);
    }
    子弹框架::物理_移动(P, 步长);
    // The height moves with the old vertical speed, then the pull acts.
    P.判断_高度 += P.移动_Y速度 * 步长 * P.移动_速度倍率;
    P.移动_Y速度 -= k下落加速度 * 步长 * P.移动_速度倍率;
    if (P.判断_高度 < 0) {
        P.判断_高度 = 0;
        if (判断_落地) {
            P.抗性_生命值 = 0;
            return;
        }
        判断_落地 = true;
        物理_重新检测(P);
    } else if (!判断_落地 && P.判断_高度 <= 1) {
        判断_落地 = true;
        物理_重新检测(P);
    }
}

void BAI_卷心菜投手子弹::物理_耗尽前(Data_子弹主属性& P) {
    // Set but reading absent counts as lost too: its unit was removed at once.
    if (P.判断_当前目标.id().isNull()) return;
    const Data_单位主属性* 目标 = P.判断_当前目标.get();
    if (目标 && 判断_目标判断(*目标)) return;
    P.判断_当前目标.reset();
    物理_重新检测(P);
}

void BAI_卷心菜投手子弹::物理_耗尽(Data_子弹主属性& P) {
    输出_随机音效(音效_攻击, scene().random());
    子弹框架::物理_耗尽(P);
}

void BAI_卷心菜投手子弹::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    if (!P || P->抗性_生命值 <= 0) return;
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    if (!U) return;
    // Only a unit whose body reaches the shell's height: high, it flies over.
    const float h = P->判断_高度;
    if (!(U->判断_高度 <= h + 0.5f && U->判断_身高 >= h - 0.5f)) return;
    if (!判断_目标判断(*U)) return;
    响应_击中(*P, *U);
    P->抗性_生命值 -= 1;
    输出_命中(*U, 伤害_弹药类型::投掷);
    判断_晕厥(*U);
}

// A small unit with its head unguarded: chance 50 / body size percent. A body
// size of 0 or below (no real unit) is never stunned, rather than always.
void BAI_卷心菜投手子弹::判断_晕厥(Data_单位主属性& U) {
    const float 体型 = U.判断_体型;
    if (!(体型 > 0) || 体型 > 2) return;
    if (U.抗性_防具_头部保护 && U.抗性_防具_生命值 > 0) return;
    if (scene().random().range(0.0f, 100.0f) <= 50.0f / 体型) 输出::输出_状态(&U, "晕厥", 4);
}

void BAI_卷心菜投手子弹::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    子弹框架::checkTemplate(problems);
    if (音效_攻击.empty()) problems.push_back({"音效_攻击", "empty: one clip is played when the shell lands"});
}

}  // namespace game
