#pragma once

namespace engine {
class Image;
}

namespace game {

// Which frame a card slot wears; the sprite comes from the sheet "UI_卡槽".
enum class 卡牌框类型 : int {
    无 = 0,    // leaves the frame as it is
    初始 = 1,  // an empty slot
    植物 = 2,
    升级 = 3,
    技能 = 4,
    装备 = 5,
};

// Turns a frame type into the card's frame sprite.
class 卡牌框图像 {
public:
    卡牌框图像() = delete;

    // Index of the frame type's sprite in "UI_卡槽"; -1 for 无 and unknown values.
    static int 图片编号(卡牌框类型 K);
    // Sets S's picture to the sheet's sprite for K. 无, an unknown value, a
    // missing sheet or a missing sprite leave S unchanged.
    static void 输出_图片(卡牌框类型 K, engine::Image* S);
};

}  // namespace game
