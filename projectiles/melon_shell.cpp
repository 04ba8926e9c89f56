/*
 * Adds an area splash to the cabbage shell's flight and strike. A direct hit first notes the
 * struck unit through 响应_击中; when the shell is spent, 物理_耗尽 runs the inherited ending and then 溅射,
 * which skips that unit. A shell that meets only the ground has noted nobody, so no unit is left
 * out.
 */
#include "projectiles/melon_shell.h"

#include <cmath>
#include <cstdlib>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "projectiles/projectile_record.h"

namespace game {

void BAI_西瓜投手子弹::describe(engine::ClassBuilder<BAI_西瓜投手子弹>& c) {
    c.field("判断_击中目标", &BAI_西瓜投手子弹::判断_击中目标);
}

void BAI_西瓜投手子弹::响应_击中(Data_子弹主属性& P, Data_单位主属性& U) {
    P.判断_当前目标 = &U;
    判断_击中目标 = &U;
}

void BAI_西瓜投手子弹::物理_耗尽(Data_子弹主属性& P) {
    BAI_卷心菜投手子弹::物理_耗尽(P);
    溅射(P);
}

bool BAI_西瓜投手子弹::判断_目标判断_范围(const Data_单位主属性& U) const {
    const Data_子弹主属性& P = *Data_主属性.get();
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 == P.判断_阵营 || &U == 判断_击中目标.get()) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_远程 || U.无法检测_子弹) return false;
    const 单位_碰撞类型 t = U.判断_碰撞类型;
    if (t != 单位_碰撞类型::地面 && t != 单位_碰撞类型::低矮 && t != 单位_碰撞类型::低空) return false;
    // Measured to the unit's edge: a centre 2.6 away with range 0.8 and size 1 gives 1.8 and is
    // splashed.
    if (std::fabs(transform().position().x - U.transform().position().x) - U.判断_碰撞范围 * U.属性_尺寸 > 2) return false;
    return std::abs(U.判断_行 - P.判断_行) < 2;
}

void BAI_西瓜投手子弹::溅射(Data_子弹主属性& P) {
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!m) return;
    engine::Random& 随机 = scene().random();
    int k = 0;
    for (Data_单位主属性* U : m->单位集_三行(P.判断_行)) {
        if (!判断_目标判断_范围(*U)) continue;
        ++k;
        // k counts only units that passed the test, in list order and not by distance: of 100
        // damage the fifth takes 40, the sixth 20, the twelfth 10.
        const float f = k <= 5 ? 0.4f : k <= 11 ? 0.2f
                                                : 0.1f;
        const float r = 随机.range(0.75f, 1.25f);
        // The raw x of the move direction, as the thrower set it (±1).
        输出::输出_伤害(&U->gameObject(), &gameObject(), P.攻击_伤害 * f, r * P.攻击_力度 * 0.5f, r * P.攻击_击退 * 0.5f, P.移动_移动方向.x, 伤害_属性类型::物理, 伤害_弹药类型::投掷, P.攻击_破甲比例 * 0.5f, P.攻击_防具穿透);
    }
}

}  // namespace game
