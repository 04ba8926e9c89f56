/*
 * Maps a marker type to a sprite index and puts that sprite on a renderer.
 */
#include "board/map_cell_icon.h"

#include "platform/data/data_index.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet.h"

namespace game {

int 地图格子图标::图片编号(地图格子图标类型 K) {
    switch (K) {
        case 地图格子图标类型::种植:
        case 地图格子图标类型::升级:  // an upgrade shows the plain planting marker
            return 13;
        case 地图格子图标类型::种植_好:
            return 14;
        case 地图格子图标类型::种植_坏:
            return 15;
        case 地图格子图标类型::铲除:
            return 16;
        case 地图格子图标类型::技能:
            return 17;
        case 地图格子图标类型::装备:
            return 18;
    }
    // Reached for values outside the enum, such as the -1 that Data_地图格子::判断_图标 returns for an
    // unknown card type; 输出_图片 then stops early.
    return -1;
}

void 地图格子图标::输出_图片(地图格子图标类型 K, engine::SpriteRenderer* S) {
    const int 编号 = 图片编号(K);
    if (!S || 编号 < 0) return;
    const engine::DataIndex* 资源 = engine::DataIndex::current();
    const engine::SpriteSheet* 图集 = 资源 ? 资源->find<engine::SpriteSheet>("UI_对话框") : nullptr;
    // A null from the index, the sheet or the sprite lookup ends here, so the renderer is never
    // given a null picture.
    if (const engine::Picture* 图片 = 图集 ? 图集->sprite(编号) : nullptr) S->setPicture(图片);
}

}  // namespace game
