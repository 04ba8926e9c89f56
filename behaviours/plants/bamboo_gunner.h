#pragma once

#include "behaviours/plants/thrower_frame.h"

namespace game {

// The bamboo-shoot gunner: built like the throwers (start, scan on a full
// timer, states, flinch), but it fires shells straight along its row at the
// most armoured enemy in range (then the nearest), which pass everything
// else. Now and then, at the end of a stand cycle, it idles in "stand_r".
class AI_竹笋炮手 : public 投手框架 {
    ENGINE_COMPONENT(AI_竹笋炮手, 投手框架)
public:
    static void describe(engine::ClassBuilder<AI_竹笋炮手>& c);

    // Alive (health above 0, corpses included), ahead in range in its row,
    // and against the current target: more total armour, then strictly nearer.
    bool 判断_目标判断(const Data_单位主属性& data) const override;

    // Armour, with the gear's only while the gear holds.
    static float 判断_总护甲(const Data_单位主属性& U);

protected:
    float 判断_投掷高度() const override { return 0.9f; }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    // "ATTACK": a straight shell, aimed at the target if there is one.
    void 攻击_发射();
    // "STAND": one time in ten the other idle.
    void 响应_站立();
};

}  // namespace game
