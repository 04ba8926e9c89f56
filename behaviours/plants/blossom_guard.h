#pragma once

#include "behaviours/behaviour_frame.h"
#include "combat/guard_state.h"
#include "platform/data/template.h"

namespace game {

class BAI_繁花守卫子弹;

// The blossom guard keeps up to eight petals circling on a ring of anchors
// around it, launching one whenever its attack timer fills, enemy or not.
// Its flower scan counts the allied flowers near it into a level (0..10) that
// strengthens the petals. While its skill timer is full it glows and cannot
// be harmed, and the first hit other than a skill sets off a burst that
// throws back the enemies near it in its row.
class AI_繁花守卫 : public 行为框架, public 接口_防御状态 {
    ENGINE_COMPONENT(AI_繁花守卫, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_繁花守卫>& c);

    音效列表 音效_攻击;                                      // one per launch
    std::vector<engine::Ref<BAI_繁花守卫子弹>> 子弹_子弹集;  // in launch order
    std::vector<engine::ObjectRef> 子弹_子弹位置;            // ring places; petal i orbits anchor i
    engine::TemplateRef 物体_子弹;
    float 技能_间隔上限 = 0;
    float 技能_间隔 = 0;

    void 更新_生命值更新() override;
    void 更新_子弹更新();
    // The flower scan: 状态_Buff_繁花守卫 becomes the flower level.
    void 更新_目标集判断() override;
    bool 判断_目标判断(const Data_单位主属性& data) const override { return 判断_目标判断_花朵(data); }
    bool 判断_目标判断_花朵(const Data_单位主属性& U) const;
    bool 判断_目标判断_范围(const Data_单位主属性& U) const;
    void 事件响应_伤害(const 伤害参数& A) override;
    bool 判断_技能充满() const override { return 技能_间隔 >= 技能_间隔上限; }
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

    // Petals alive at most: eight, and never more than there are anchors.
    size_t 判断_花瓣上限() const;

protected:
    std::string 判断_初始状态() override;
    void 更新_额外步骤() override { 更新_子弹更新(); }
    bool 判断_晕厥不打断(std::string_view 状态) const override;
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

    void 攻击_发射();
    void 技能_爆发();
};

}  // namespace game
