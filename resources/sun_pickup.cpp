/*
 * Registers the sun pickup's fields and its pick-up method, and supplies the counter and purse
 * field that the shared pickup frame asks for.
 */
#include "resources/sun_pickup.h"

#include "cards_ui/battle_ui_manager.h"
#include "platform/core/field_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace game {

void Data_阳光::describe(engine::ClassBuilder<Data_阳光>& c) {
    using S = Data_阳光;
    c.field("属性_阳光类型", &S::属性_阳光类型);
    c.field("属性_阳光值", &S::属性_阳光值);
    c.field("图像_阳光核心", &S::图像_阳光核心);
    c.field("图像_阳光光芒", &S::图像_阳光光芒);
    c.field("速度_X速度", &S::速度_X速度);
    c.field("速度_Y速度", &S::速度_Y速度);
    c.field("位置_Y落点", &S::位置_Y落点);
    c.field("音效_收集", &S::音效_收集);
    c.method("事件_拾取", &S::事件_拾取);
}

const engine::Text* Data_阳光::判断_计数器(const Manager_UI管理器& ui) const {
    // When this is null the frame destroys the collected pickup on its next update instead of
    // flying it.
    return ui.UI_阳光显示.get();
}

void Data_阳光::入账(Manager_UI管理器& ui, int 值) const {
    ui.属性_阳光 += 值;
}

}  // namespace game
