#pragma once

#include "behaviours/plants/pea_plant_frame.h"

namespace game {

// The pea shooter: starts in "redy" when planted in battle (where the
// promotion passive makes it learn faster) and always fires the plain pea.
class AI_豌豆射手 : public 豌豆植物框架 {
    ENGINE_COMPONENT(AI_豌豆射手, 豌豆植物框架)
public:
    static void describe(engine::ClassBuilder<AI_豌豆射手>& c);

protected:
    std::string 判断_初始状态() override;
    std::span<const 动画规格> 动画表() const override;
};

}  // namespace game
