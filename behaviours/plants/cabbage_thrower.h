#pragma once

#include "behaviours/plants/thrower_frame.h"

namespace game {

// The cabbage thrower: lobs a cabbage from height 2, with three throwing
// swings to vary its look.
class AI_卷心菜投手 : public 投手框架 {
    ENGINE_COMPONENT(AI_卷心菜投手, 投手框架)
public:
    static void describe(engine::ClassBuilder<AI_卷心菜投手>& c);

protected:
    float 判断_投掷高度() const override { return 2; }
    std::span<const 动画规格> 动画表() const override;
};

}  // namespace game
