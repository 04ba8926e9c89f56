#include "projectiles/tennis_ball.h"

#include "combat/game_manager.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/transform.h"
#include "projectiles/projectile_record.h"

namespace game {
namespace {

constexpr float k转速 = 600;  // degrees a second of battle time

}  // namespace

void BAI_网球僵尸子弹::物理_飞行前(Data_子弹主属性& P) {
    if (P.抗性_生命值 <= 0) return;
    engine::SkeletonAnimation* s = P.Data_Arm.get();
    if (!s) return;
    // Rolls forwards whichever way it flies.
    const float 方向 = P.移动_移动方向.x >= 0 ? 1.0f : -1.0f;
    engine::Transform& t = s->transform();
    t.setRotation(t.rotation() - k转速 * 方向 * Manager_游戏管理器::判断_游戏帧时间());
}

}  // namespace game
