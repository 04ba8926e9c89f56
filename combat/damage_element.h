#pragma once

namespace game {

// Element of a hit. Only 物理 is treated apart (the sword bamboo's parry, the
// gear sound of zombies).
enum class 伤害_属性类型 : int {
    物理 = 0,
    魔法 = 1,
    火焰 = 2,
    毒气 = 3,
    闪电 = 4,
    暗影 = 5,
};

}  // namespace game
