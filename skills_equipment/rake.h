#pragma once

#include "skills_equipment/skill_frame.h"

namespace game {

// Strikes one enemy in its volume within reach, the one of larger body size
// (the nearer of equals): a physical melee blow and a 4 s stun.
class AI_钉耙 : public 技能框架 {
    ENGINE_COMPONENT(AI_钉耙, 技能框架)
public:
    static void describe(engine::ClassBuilder<AI_钉耙>& c);

    void 更新_目标集判断() override;
    // Alive, the other camp, visible to melee, on the ground, low or low in
    // the air, edge distance at most 2; then preferred over the current target.
    bool 判断_目标判断(const Data_单位主属性& data) const override;

protected:
    void 判断_设置层(Data_技能主属性& 记录) override;
    void 响应_攻击() override;
};

}  // namespace game
