#pragma once

#include "behaviours/plants/thrower_frame.h"

namespace game {

// The melon thrower: lobs a melon from height 2.5; two flinch animations.
class AI_西瓜投手 : public 投手框架 {
    ENGINE_COMPONENT(AI_西瓜投手, 投手框架)
public:
    static void describe(engine::ClassBuilder<AI_西瓜投手>& c);

protected:
    float 判断_投掷高度() const override { return 2.5f; }
    std::span<const 动画规格> 动画表() const override;
};

}  // namespace game
