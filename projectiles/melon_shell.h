#pragma once

#include "projectiles/cabbage_shell.h"

namespace game {

// The melon shell: flies and strikes as the cabbage shell, and once spent
// (on a unit or on the ground) splashes every enemy within 2 of where it came
// down, in its row and the two beside it, with shares that fall as more are
// hit: 40 % for the first five, 20 % up to the eleventh, then 10 %. The unit
// it struck is left out of the splash.
class BAI_西瓜投手子弹 : public BAI_卷心菜投手子弹 {
    ENGINE_COMPONENT(BAI_西瓜投手子弹, BAI_卷心菜投手子弹)
public:
    static void describe(engine::ClassBuilder<BAI_西瓜投手子弹>& c);

    engine::Ref<Data_单位主属性> 判断_击中目标;  // struck directly, not splashed

    bool 判断_目标判断_范围(const Data_单位主属性& U) const;

protected:
    void 响应_击中(Data_子弹主属性& P, Data_单位主属性& U) override;
    void 物理_耗尽(Data_子弹主属性& P) override;

private:
    void 溅射(Data_子弹主属性& P);
};

}  // namespace game
