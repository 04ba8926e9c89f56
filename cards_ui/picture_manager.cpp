/*
 * Registers the frame pictures as named fields with the class builder, and defines no behaviour
 * beyond that.
 */
#include "cards_ui/picture_manager.h"

#include "platform/core/field_codec.h"

namespace game {

void Manager_图片管理器::describe(engine::ClassBuilder<Manager_图片管理器>& c) {
    c.field("卡牌框_初始", &Manager_图片管理器::卡牌框_初始);
    c.field("卡牌框_植物", &Manager_图片管理器::卡牌框_植物);
    c.field("卡牌框_升级", &Manager_图片管理器::卡牌框_升级);
    c.field("卡牌框_技能", &Manager_图片管理器::卡牌框_技能);
    c.field("卡牌框_装备", &Manager_图片管理器::卡牌框_装备);
}

}  // namespace game
