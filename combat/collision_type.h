#pragma once

namespace game {

// What kind of body a unit has; each target test names the kinds it accepts
// (melee: 地面, 低矮, 低空; shooters and projectiles: 地面, 低空).
enum class 单位_碰撞类型 : int {
    地面 = 0,
    低矮 = 1,
    伏地 = 2,
    潜地 = 3,
    低空 = 4,
    飞行 = 5,
    无 = 6,
};

}  // namespace game
