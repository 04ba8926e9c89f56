#pragma once

#include "behaviours/behaviour_frame.h"
#include "combat/guard_state.h"
#include "platform/data/template.h"

namespace game {

// The sword bamboo: strikes the nearest enemy ahead within its reach from a
// fighting stance, parries physical melee blows from the front (no damage,
// the attacker thrown back), and once its skill timer is full shows a glow:
// a tap then makes it slash every enemy in reach ahead in its row three
// times as hard. A stun does not touch it.
class AI_剑竹 : public 行为框架, public 接口_防御状态 {
    ENGINE_COMPONENT(AI_剑竹, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_剑竹>& c);

    音效列表 音效_攻击;             // at a strike and at the slash
    音效列表 音效_格挡;             // at a parry
    音效列表 音效_挥剑;             // at "hj"
    engine::TemplateRef 物体_格挡;  // the spark of a parry
    float 技能_间隔上限 = 0;
    float 技能_间隔 = 0;  // reset by the slash

    void 更新_生命值更新() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    // Conditions of the target test without the nearest rule: who the slash hits.
    bool 判断_目标判断_范围(const Data_单位主属性& data) const;
    扫描范围 判断_扫描范围() const override;
    // The parry; the bamboo has no other hit reaction.
    void 事件响应_伤害(const 伤害参数& A) override;
    // The slash is ready: skill timer full, and not dying.
    bool 判断_技能充满() const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    std::string 判断_初始状态() override { return 判断_种下状态(); }
    bool 判断_有晕厥状态() const override { return false; }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 攻击_出剑();
    void 攻击_横扫();
    void 响应_挥剑音效();
    void 响应_格挡开始();
    void 响应_格挡结束();
    void 响应_战斗姿态();
    void 响应_站立();

private:
    struct 打击 {
        float 伤害;
        float 力度;
        float 击退;
    };
    void 输出_打击(Data_单位主属性& 目标, const 打击& 值);
};

}  // namespace game
