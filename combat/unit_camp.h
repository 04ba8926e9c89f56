#pragma once

namespace game {

// Camps as the physics sees them: each value is the layer number. Records
// store the camp itself as 1 or 2; these name the layers of that camp.
enum class 单位_阵营 : int {
    单位阵营1 = 6,       // a unit of camp 1 before it has entered a row
    单位行阵营1 = 7,     // a unit of camp 1 in a row
    单位阵营2 = 10,      // a unit of camp 2 before it has entered a row
    单位行阵营2 = 11,    // a unit of camp 2 in a row
    子弹阵营1 = 12,      // projectiles of camp 1
    子弹阵营2 = 13,      // projectiles of camp 2
    近战碰撞阵营1 = 15,  // melee hit boxes of camp 1
    近战碰撞阵营2 = 16,  // melee hit boxes of camp 2
};

constexpr int 层(单位_阵营 阵营) {
    return static_cast<int>(阵营);
}

}  // namespace game
