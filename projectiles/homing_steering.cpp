/*
 * Shared arithmetic for homing petals: heading, a step that cannot overshoot, and target ranking.
 */
#include "projectiles/homing_steering.h"

#include <cmath>

#include "combat/unit_record.h"
#include "platform/core/transform.h"

namespace game {

engine::Vec2 追踪_方向(engine::Vec2 从, engine::Vec2 到) {
    const engine::Vec2 d = 到 - 从;
    const float 长 = std::sqrt(d.x * d.x + d.y * d.y);
    // Written as a negation so that a NaN length also gives the zero vector.
    if (!(长 >= 0.00001f)) return {};
    return {d.x / 长, d.y / 长};
}

void 追踪_移动(engine::Transform& t, engine::Vec2 移动目标, engine::Vec2 方向, float 距离) {
    const engine::Vec2 d = 移动目标 - t.position();
    // With 0.3 left and a step of 0.5 it lands on the point instead of swinging past it.
    if (std::sqrt(d.x * d.x + d.y * d.y) < 距离)
        t.setPosition(移动目标);
    else
        t.translateWorld(方向 * 距离);
}

float 判断_强度(const Data_单位主属性& U) {
    return U.抗性_生命值_上限 + U.抗性_防具_生命值上限;
}

bool 判断_更强目标(const Data_单位主属性& 候选, float 候选边距, const Data_单位主属性& 当前, float 当前边距) {
    const float a = 判断_强度(候选), b = 判断_强度(当前);
    if (a != b) return a > b;
    return 候选边距 < 当前边距;
}

}  // namespace game
