/*
 * Registers the chlorophyll pickup's fields and its pick-up method, and ties the pickup to its own
 * counter widget and purse field.
 */
#include "resources/chlorophyll_pickup.h"

#include "cards_ui/battle_ui_manager.h"
#include "platform/core/field_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace game {

void Data_叶绿素::describe(engine::ClassBuilder<Data_叶绿素>& c) {
    using S = Data_叶绿素;
    c.field("属性_叶绿素类型", &S::属性_叶绿素类型);
    c.field("属性_叶绿素值", &S::属性_叶绿素值);
    c.field("图像_叶绿素核心", &S::图像_叶绿素核心);
    c.field("图像_叶绿素光芒", &S::图像_叶绿素光芒);
    c.field("速度_X速度", &S::速度_X速度);
    c.field("速度_Y速度", &S::速度_Y速度);
    c.field("位置_Y落点", &S::位置_Y落点);
    c.field("音效_收集", &S::音效_收集);
    c.method("事件_拾取", &S::事件_拾取);
}

const engine::Text* Data_叶绿素::判断_计数器(const Manager_UI管理器& ui) const {
    // Null while the UI manager has no chlorophyll counter set, so a caller must test the result
    // before using it.
    return ui.UI_叶绿素显示.get();
}

void Data_叶绿素::入账(Manager_UI管理器& ui, int 值) const {
    ui.属性_叶绿素 += 值;
}

}  // namespace game
