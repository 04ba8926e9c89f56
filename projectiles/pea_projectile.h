#pragma once

#include "combat/sound_list.h"
#include "projectiles/projectile_frame.h"

namespace engine {
class BoxVolume;
}

namespace game {

// The pea: flies straight along its row and hits, once per point of health,
// the first enemies it meets there; each hit plays a sound and earns its
// owner experience.
class BAI_豌豆射手子弹 : public 子弹框架 {
    ENGINE_COMPONENT(BAI_豌豆射手子弹, 子弹框架)
public:
    static void describe(engine::ClassBuilder<BAI_豌豆射手子弹>& c);

    音效列表 音效_攻击;  // one per hit

    void onTriggerEnter(engine::BoxVolume& other) override;
    // Enemy, alive, detectable by projectiles, on the ground or low in the
    // air, in the pea's row. Heights play no part.
    bool 判断_目标判断(const Data_单位主属性& U) const;
    // The same test for any projectile flying along a row (the bamboo shell's too).
    static bool 判断_击中(const Data_子弹主属性& P, const Data_单位主属性& U);

protected:
    // After each hit: the owner, if it still exists, earns its experience.
    virtual void 命中_记功(Data_子弹主属性& P);
};

}  // namespace game
