#pragma once

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// The bamboo-shoot gunner: fires shells straight along its row at the most
// armoured enemy in range (then the nearest), which pass everything else.
// Now and then, at the end of a stand cycle, it idles in "stand_r" instead.
class AI_竹笋炮手 : public 行为框架 {
    ENGINE_COMPONENT(AI_竹笋炮手, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_竹笋炮手>& c);

    音效列表 音效_攻击;  // one per shot
    engine::TemplateRef 物体_子弹;

    void 更新_生命值更新() override;
    // Only with the attack timer full; the whole row is walked, each passing
    // unit becoming the target, so the scan ends on the preferred one.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    扫描范围 判断_扫描范围() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

    // Armour, with the gear's only while the gear holds.
    static float 判断_总护甲(const Data_单位主属性& U);

protected:
    std::string 判断_初始状态() override;
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 攻击_发射();
    // "STAND": one time in ten the other idle.
    void 响应_站立();
    void 响应_回到站立_() { 响应_回到站立(); }
};

}  // namespace game
