#pragma once

#include "behaviours/zombies/common_zombie.h"

namespace game {

// The common zombie carrying a flag: while it lives and is not yet a corpse,
// every scan rallies the zombies of the common kinds on the whole board,
// itself included, so they walk and animate faster for a few seconds.
class AI_旗帜僵尸 : public AI_普通僵尸 {
    ENGINE_COMPONENT(AI_旗帜僵尸, AI_普通僵尸)
public:
    // The common zombie's scan, then the rally.
    void 更新_目标集判断() override;
    // Alive, of its own camp and of a rallied kind; row, distance and
    // detectability do not matter.
    bool 判断_目标判断_旗帜(const Data_单位主属性& data) const;
};

}  // namespace game
