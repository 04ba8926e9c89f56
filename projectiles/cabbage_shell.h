#pragma once

#include "combat/sound_list.h"
#include "projectiles/projectile_frame.h"

namespace engine {
class BoxVolume;
}

namespace game {

// The cabbage shell: lobbed in a high arc under a constant pull, spinning as
// it flies. It hits only a unit whose height band reaches its own height,
// low units included; when it first comes down to height 1 it re-arms its
// hit box so units it passed over high get a fresh contact, and it is spent
// when it reaches the ground. A hit on a small unit whose head is not
// guarded may stun it. Its sound plays once, when it is spent.
class BAI_卷心菜投手子弹 : public 子弹框架 {
    ENGINE_COMPONENT(BAI_卷心菜投手子弹, 子弹框架)
public:
    static void describe(engine::ClassBuilder<BAI_卷心菜投手子弹>& c);

    音效列表 音效_攻击;      // one when spent
    bool 判断_落地 = false;  // came down to height 1: the ground now spends it

    void onTriggerEnter(engine::BoxVolume& other) override;
    // Enemy, alive, detectable by projectiles, on the ground, low or low in
    // the air, in the shell's row.
    bool 判断_目标判断(const Data_单位主属性& U) const;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // Spin, the horizontal step, the rise and fall, and the landing.
    void 物理_移动(Data_子弹主属性& P, float 步长) override;
    // An aim that no longer qualifies (or whose unit is gone) is dropped and
    // the hit box re-armed.
    void 物理_耗尽前(Data_子弹主属性& P) override;
    // The spent sound, then the frame's end.
    void 物理_耗尽(Data_子弹主属性& P) override;
    // A unit struck directly, just before the damage.
    virtual void 响应_击中(Data_子弹主属性&, Data_单位主属性&) {}

private:
    void 判断_晕厥(Data_单位主属性& U);
};

}  // namespace game
