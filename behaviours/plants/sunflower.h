#pragma once

#include "behaviours/behaviour_frame.h"
#include "combat/sound_list.h"
#include "platform/data/template.h"

namespace game {

// The sunflower, the producer: each time its skill timer fills it makes one
// produced sun worth 25, and in between it slaps an enemy in reach in front
// of it. Both timers follow the attack-animation speed; a stun is judged
// after its state machine, so it cancels a sun or strike chosen that frame.
class AI_向日葵 : public 行为框架 {
    ENGINE_COMPONENT(AI_向日葵, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_向日葵>& c);

    音效列表 音效_攻击;
    音效列表 音效_技能;
    float 技能_间隔上限 = 0;
    float 技能_间隔 = 0;
    engine::TemplateRef 物体_阳光;

    void 更新_生命值更新() override;
    void 更新_动画更新() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    扫描范围 判断_扫描范围() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    std::string 判断_初始状态() override;
    bool 判断_有晕厥状态() const override { return false; }  // judged in the animation update
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 响应_攻击();
    void 响应_生产();
};

}  // namespace game
