/*
 * Binds a zombie's sounds and severed-part templates to named fields and adds one event, ATTACK_T
 * during attack, on top of the zombie frame's own table, which is passed in as the parent.
 */
#include "behaviours/zombies/common_zombie.h"

#include "platform/core/field_codec.h"

namespace game {

void AI_普通僵尸::describe(engine::ClassBuilder<AI_普通僵尸>& c) {
    c.field("音效_攻击", &AI_普通僵尸::音效_攻击);
    c.field("音效_断肢", &AI_普通僵尸::音效_断肢);
    c.field("音效_防具", &AI_普通僵尸::音效_防具);
    c.field("音效_倒地", &AI_普通僵尸::音效_倒地);
    c.field("物体_断肢_胳膊", &AI_普通僵尸::物体_断肢_胳膊);
    c.field("物体_断肢_头部", &AI_普通僵尸::物体_断肢_头部);
    c.field("物体_断肢_防具", &AI_普通僵尸::物体_断肢_防具);
}

const 帧事件表& AI_普通僵尸::帧事件() const {
    static const 帧事件表 表(&Super::帧事件(), {
                                                   {"ATTACK_T", &AI_普通僵尸::响应_自我晕厥, {"attack"}},
                                               });
    return 表;
}

}  // namespace game
