#pragma once

#include "combat/sound_list.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "projectiles/projectile_frame.h"

namespace engine {
class BoxVolume;
}

namespace game {

enum class 繁花守卫子弹状态 : int {
    环绕 = 0,  // orbiting its anchor on the guard's ring
    追踪 = 1,  // homing on its target
};

// A blossom guard's petal: it orbits the ring place its guard gives it until
// its scan finds the toughest enemy within 4.5 of the guard (in the guard's
// row or a neighbouring one), then homes on it, strikes once with magic
// strengthened by the flowers around the guard, and wilts. It wilts at once
// when its guard is gone.
class BAI_繁花守卫子弹 : public 子弹框架 {
    ENGINE_COMPONENT(BAI_繁花守卫子弹, 子弹框架)
public:
    static void describe(engine::ClassBuilder<BAI_繁花守卫子弹>& c);

    engine::ObjectRef Data_目标;  // the ring place to orbit, given by the guard
    engine::Vec2 Data_移动目标;   // the point the petal flies to
    繁花守卫子弹状态 状态_子弹状态 = 繁花守卫子弹状态::环绕;
    音效列表 音效_攻击;  // one per hit

    void start() override;
    // Run by name on the game manager's stagger: the current target becomes
    // the toughest passing enemy of the guard's row and the rows beside it.
    void 更新_目标集判断();
    bool 判断_目标判断(const Data_单位主属性& U) const;
    void onTriggerEnter(engine::BoxVolume& other) override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // The guard check, the spin and the steering.
    void 物理_飞行前(Data_子弹主属性& P) override;
    // Straight at the move target, also while it wilts.
    void 物理_移动(Data_子弹主属性& P, float 步长) override;
    bool 判断_耗尽后移动() const override { return true; }

private:
    void 追踪_指向(Data_子弹主属性& P, engine::Vec2 点);
};

}  // namespace game
