/*
 * Ages a damage text in battle time and destroys its object once the lifetime is used up.
 */
#include "combat/damage_text.h"

#include "combat/game_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace game {

void Data_伤害文字::describe(engine::ClassBuilder<Data_伤害文字>& c) {
    c.field("属性_伤害值", &Data_伤害文字::属性_伤害值);
    c.field("属性_颜色", &Data_伤害文字::属性_颜色);
    c.field("属性_生命周期", &Data_伤害文字::属性_生命周期);
    c.field("速度X", &Data_伤害文字::速度X);
    c.field("速度Y", &Data_伤害文字::速度Y);
    c.field("速度Y下落", &Data_伤害文字::速度Y下落);
}

void Data_伤害文字::update() {
    // At game speed 2 a lifetime of 1 lasts half a second; at 0 it stands still.
    属性_生命周期 -= scene().time().deltaTime * Manager_游戏管理器::判断_游戏速度();
    if (属性_生命周期 <= 0) scene().destroy(&gameObject());
}

}  // namespace game
