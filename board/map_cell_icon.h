#pragma once

namespace engine {
class SpriteRenderer;
}

namespace game {

// The marker a map cell shows for the held card.
enum class 地图格子图标类型 : int {
    种植 = 0,     // a plant card, neutral terrain
    种植_好 = 1,  // favoured terrain
    种植_坏 = 2,  // unsuited terrain (planting is still allowed)
    铲除 = 3,
    升级 = 4,
    技能 = 5,
    装备 = 6,
};

// Turns a marker type into its sprite from the sheet "UI_对话框".
class 地图格子图标 {
public:
    地图格子图标() = delete;

    // Index of the type's sprite in "UI_对话框"; -1 for unknown values.
    static int 图片编号(地图格子图标类型 K);
    // Sets S's picture to the sheet's sprite for K. An unknown value, a
    // missing sheet or a missing sprite leave S unchanged.
    static void 输出_图片(地图格子图标类型 K, engine::SpriteRenderer* S);
};

}  // namespace game
