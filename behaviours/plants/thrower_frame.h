#pragma once

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// What the cabbage and melon throwers share: they lob a shell in a high arc
// at the best enemy of their row (anything but an obstacle before an
// obstacle, then the nearest), aimed where the target will be after its
// current speed's worth of walking. They do not level up. The kinds differ
// in the shell's start height and their animation variants.
//
// No field table of its own: each kind declares its fields in its describe().
class 投手框架 : public 行为框架 {
    ENGINE_COMPONENT(投手框架, 行为框架)
public:
    音效列表 音效_攻击;  // one per throw
    engine::TemplateRef 物体_子弹;

    void 更新_生命值更新() override;
    // Runs only with the attack timer full; every passing unit of the row
    // becomes the target, so the walk ends on the best one.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& U) const override;
    // What every shooter of the row asks before its preference: the other
    // camp, visible to ranged attacks, on the ground or low in the air,
    // ahead within range, in its row.
    bool 判断_可射击(const Data_单位主属性& U) const;
    扫描范围 判断_扫描范围() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;
    // "ATTACK": a shell is thrown whether or not there is a target.
    void 攻击_投掷();

protected:
    // The shell's height when it leaves the plant.
    virtual float 判断_投掷高度() const = 0;
    std::string 判断_初始状态() override;
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    void 响应_种下完成() { 响应_回到站立(); }
};

}  // namespace game
