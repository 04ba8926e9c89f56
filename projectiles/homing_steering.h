#pragma once

#include "platform/core/math.h"

namespace engine {
class Transform;
}

namespace game {

class Data_单位主属性;

// What homing petals share: the heading towards a point, one step of flight
// that lands on the point rather than overshoot it, and the choice of the
// toughest enemy.

// The unit vector from 从 to 到; (0, 0) when they are closer than 0.00001.
engine::Vec2 追踪_方向(engine::Vec2 从, engine::Vec2 到);

// Moves by 方向 × 距离 in world space, or onto 移动目标 when that is nearer.
void 追踪_移动(engine::Transform& t, engine::Vec2 移动目标, engine::Vec2 方向, float 距离);

// Toughness: max health plus gear max health.
float 判断_强度(const Data_单位主属性& U);

// Whether the candidate replaces the current choice: the tougher one; of equal
// toughness the one with the smaller edge distance.
bool 判断_更强目标(const Data_单位主属性& 候选, float 候选边距, const Data_单位主属性& 当前, float 当前边距);

}  // namespace game
