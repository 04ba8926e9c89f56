#pragma once

#include "platform/core/math.h"

namespace game {

// What the front-guard rule asks of an attacking projectile: which way it
// flies. The projectile record (built on top of combat) implements it.
class 接口_子弹朝向 {
public:
    virtual ~接口_子弹朝向() = default;
    virtual engine::Vec2 判断_移动方向() const = 0;
};

}  // namespace game
