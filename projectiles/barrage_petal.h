#pragma once

#include "combat/sound_list.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "projectiles/projectile_frame.h"

namespace engine {
class BoxVolume;
}

namespace game {

// The blossom barrage's petal: homes on the one enemy it was fired at and can
// hit only that one, once, with magic. When its target is gone or can no
// longer be hit it gives up and wilts where it is.
class BAI_繁花轰击子弹 : public 子弹框架 {
    ENGINE_COMPONENT(BAI_繁花轰击子弹, 子弹框架)
public:
    static void describe(engine::ClassBuilder<BAI_繁花轰击子弹>& c);

    engine::ObjectRef Data_目标;  // declared, unread
    engine::Vec2 Data_移动目标;   // the target's last known position
    音效列表 音效_攻击;           // one per hit

    void onTriggerEnter(engine::BoxVolume& other) override;
    // The record's current target, if a petal of this camp can hit it.
    bool 判断_目标判断(const Data_单位主属性& U) const;
    // What a petal of the camp can hit at all: above corpse health, the other
    // camp, visible to ranged shots and projectiles, on the ground or low in
    // the air. The barrage chooses its targets with the same test.
    static bool 判断_可命中(const Data_单位主属性& U, int 阵营);

protected:
    void 物理_飞行前(Data_子弹主属性& P) override;
    void 物理_移动(Data_子弹主属性& P, float 步长) override;
};

}  // namespace game
