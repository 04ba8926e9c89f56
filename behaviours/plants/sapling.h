#pragma once

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// The sapling, the chlorophyll producer: planted small, it grows twice on its
// growth timer (a hit never interrupts a growth, a stun does) and, fully
// grown, makes a chlorophyll pickup worth 25 each time its skill timer fills.
// Watering (状态_成长速度) speeds the growth only.
class AI_树苗 : public 行为框架 {
    ENGINE_COMPONENT(AI_树苗, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_树苗>& c);

    音效列表 音效_成长;     // at "CZ"
    音效列表 音效_技能;     // when chlorophyll is made
    int 状态_成长阶段 = 0;  // 0 sapling, 1 branches, 2 fully grown
    float 技能_间隔上限 = 0;
    float 技能_间隔 = 0;  // accrues at stage 2 only
    float 成长_间隔上限 = 0;
    float 成长_间隔 = 0;
    engine::TemplateRef 物体_叶绿素;  // a produced pickup carrying Data_叶绿素

    void 更新_生命值更新() override;
    // The nearest enemy inside its melee hit box; nothing the sapling does uses it.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    // A growth is never interrupted by a hit.
    void 事件响应_伤害(const 伤害参数& A) override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    std::string 判断_初始状态() override { return 判断_种下状态(); }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 响应_成长1结束();
    void 响应_成长2结束();
    void 响应_成长音效();
    // "SPELL": one chlorophyll pickup thrown up from the crown.
    void 响应_生产叶绿素();
    void 响应_站立();
};

}  // namespace game
