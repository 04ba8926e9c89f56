#pragma once

#include "behaviours/behaviour_frame.h"

namespace game {

// The boxing cabbage: punches the nearest enemy within its reach on either
// side, turning to face it for the punch. A punch that leaves the enemy a
// corpse is followed by an uppercut that finishes it and throws it away. The
// more enemies crowd into its reach, the faster it punches (状态_Buff_拳击白菜,
// 0 to 5, which the unit record turns into attack speed).
class AI_拳击白菜 : public 行为框架 {
    ENGINE_COMPONENT(AI_拳击白菜, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_拳击白菜>& c);

    音效列表 音效_攻击;    // after an ordinary punch
    音效列表 音效_上勾拳;  // after an uppercut

    void 更新_生命值更新() override;
    // The nearest target on either side, and the crowd level: each enemy in
    // reach counted once, however often the row list holds it.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    bool 判断_目标判断_范围内(const Data_单位主属性& data) const;
    扫描范围 判断_扫描范围() const override;

protected:
    std::string 判断_初始状态() override { return 判断_种下状态(); }
    void 更新_状态机() override;
    bool 判断_保持朝向() const override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    // "ATTACK": the punch, and the uppercut when it leaves a corpse.
    void 攻击_出拳();
    void 响应_站立();
    void 响应_出拳结束();

private:
    bool 判断_在范围内(const Data_单位主属性& data) const;
};

}  // namespace game
