#pragma once

// Stand-ins for the pieces the combat core meets through interfaces:
// projectiles and behaviours with guard state.

#include <functional>
#include <vector>

#include "combat/damage_message.h"
#include "combat/guard_state.h"
#include "combat/projectile_heading.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"

namespace combat_test {

class 测试子弹 : public engine::Component, public game::接口_子弹朝向 {
    ENGINE_COMPONENT(测试子弹, engine::Component)
public:
    engine::Vec2 方向{1, 0};
    int 判断_阵营 = 0;
    engine::Vec2 判断_移动方向() const override { return 方向; }
};

// A behaviour that reacts to the damage message; `反应` runs inside it.
class 测试行为 : public engine::Component, public game::接口_防御状态 {
    ENGINE_COMPONENT(测试行为, engine::Component)
public:
    static void describe(engine::ClassBuilder<测试行为>& c) { c.method("事件响应_伤害", &测试行为::事件响应_伤害); }
    float 技能_间隔上限 = 10;
    float 技能_间隔 = 0;
    int 收到 = 0;
    std::function<void(测试行为&, const game::伤害参数&)> 反应;
    bool 判断_技能充满() const override { return 技能_间隔上限 <= 技能_间隔; }
    void 事件响应_伤害(const game::伤害参数& A) {
        ++收到;
        if (反应) 反应(*this, A);
    }
};

}  // namespace combat_test
