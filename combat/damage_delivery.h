#pragma once

namespace game {

// How a hit is delivered. 近战 matters for the sword bamboo's parry, 投掷 for
// gear that guards the front only.
enum class 伤害_弹药类型 : int {
    近战 = 0,
    射击 = 1,
    投掷 = 2,
    爆炸 = 3,
    技能 = 4,
};

}  // namespace game
