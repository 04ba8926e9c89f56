#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// The plainest zombie, and the zombie frame's defaults: walks its row, stops
// at the first enemy in reach and bites it, flinches when hit hard, loses its
// arm at half health and its head at corpse health, then walks on as a
// decaying corpse until it dies. A template whose gear is "路障" (cone) or
// "铁桶" (bucket) shows it in three stages of wear and drops it when it
// breaks; a gearless one biting hard armour may stun itself.
class AI_普通僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_普通僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_普通僵尸>& c);

    音效列表 音效_防具;  // a physical hit while the gear holds
    engine::TemplateRef 物体_断肢_防具;

protected:
    const 帧事件表& 帧事件() const override;
    const 音效列表* 防具音效() const override { return &音效_防具; }
    const engine::TemplateRef* 防具断肢模板() const override { return &物体_断肢_防具; }
};

}  // namespace game
