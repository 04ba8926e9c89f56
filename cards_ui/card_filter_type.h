#pragma once

namespace game {

// Which cards of the catalogue a filter box stands for.
enum class 卡牌筛选类型 : int {
    全部 = 0,
    植物 = 1,
    升级 = 2,
    技能 = 3,
    装备 = 4,
};

}  // namespace game
