/*
 * Maps a frame type to a sprite index and puts that sprite on an image, giving up quietly at the
 * first lookup that yields nothing.
 */
#include "cards_ui/card_frame_image.h"

#include "platform/data/data_index.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/image.h"

namespace game {

int 卡牌框图像::图片编号(卡牌框类型 K) {
    switch (K) {
        case 卡牌框类型::初始:
            return 16;
        case 卡牌框类型::植物:
            return 5;
        case 卡牌框类型::升级:
            return 9;
        case 卡牌框类型::技能:
            return 13;
        case 卡牌框类型::装备:
            return 14;
        case 卡牌框类型::无:
            break;
    }
    return -1;
}

void 卡牌框图像::输出_图片(卡牌框类型 K, engine::Image* S) {
    const int 编号 = 图片编号(K);
    if (!S || 编号 < 0) return;
    const engine::DataIndex* 资源 = engine::DataIndex::current();
    // Looked up on each call, so a change of the current index takes effect with the next call.
    const engine::SpriteSheet* 图集 = 资源 ? 资源->find<engine::SpriteSheet>("UI_卡槽") : nullptr;
    const engine::Picture* 图片 = 图集 ? 图集->sprite(编号) : nullptr;
    if (图片) S->setPicture(图片);
}

}  // namespace game
