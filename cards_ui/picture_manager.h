#pragma once

#include "platform/core/component.h"
#include "platform/render/picture.h"

namespace game {

// The frame sprites of the five slot kinds, kept in the scene for the
// designers' reference; the cards take their frames from the sheet "UI_卡槽"
// (卡牌框图像), so nothing reads these.
class Manager_图片管理器 : public engine::Component {
    ENGINE_COMPONENT(Manager_图片管理器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Manager_图片管理器>& c);

    engine::PictureRef 卡牌框_初始;
    engine::PictureRef 卡牌框_植物;
    engine::PictureRef 卡牌框_升级;
    engine::PictureRef 卡牌框_技能;
    engine::PictureRef 卡牌框_装备;
};

}  // namespace game
