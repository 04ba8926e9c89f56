#pragma once

namespace game {

// What using a card does (属性_卡牌类型); the map cell runs the test of the
// same type before it hands the card a tap.
enum class 类型_卡牌类型 : int {
    种植 = 0,  // plants its unit
    铲除 = 1,  // removes the ground units of the cell
    升级 = 2,  // plants its unit over the one it replaces
    技能 = 3,  // places a skill object, or acts at once (the freezer)
    装备 = 4,  // dresses one unit of the cell
};

}  // namespace game
