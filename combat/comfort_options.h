#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace game {

// The player's comfort choices from the settings panel. Units, texts and the
// camera consult them every frame, so they are read from the settings again
// only when the settings change.
struct 舒适选项 {
    bool 关闭震动 = false;      // "设置_关闭震动": the camera ignores shakes
    bool 关闭受伤闪光 = false;  // "设置_关闭受伤闪光": a thin outline instead of the flash
    bool 放大文字 = false;      // "设置_放大文字": numbers, labels and card costs drawn larger
    bool 色盲色调 = false;      // "设置_色盲色调": status tints told apart by brightness

    // The settings keys, in the panel's order.
    static constexpr const char* k键[4] = {"设置_关闭震动", "设置_关闭受伤闪光", "设置_放大文字", "设置_色盲色调"};

    static const 舒适选项& 当前();
};

// What a status writes into a unit's four colour slots (their average
// multiplies the unit's pictures). A tint in two slots can darken further
// than one: one slot's average never goes below 3/4.
struct 状态色调 {
    engine::Color 颜色;
    bool 两格 = false;
};
struct 状态色调表 {
    状态色调 受伤, 鼓舞, 狂暴, 除草剂;
    // The set the player chose.
    static const 状态色调表& 当前();
};

}  // namespace game
