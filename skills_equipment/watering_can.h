#pragma once

#include "platform/data/template.h"
#include "skills_equipment/skill_frame.h"

namespace game {

// Waters the first friendly ground plant in its volume within reach: 30 s of
// "水壶" (healing and faster growth, the unit record's handling) and the
// effect that shows it, made once per plant.
class AI_水壶 : public 技能框架 {
    ENGINE_COMPONENT(AI_水壶, 技能框架)
public:
    static void describe(engine::ClassBuilder<AI_水壶>& c);

    engine::TemplateRef 物体_特效_水壶;

    void 更新_目标集判断() override;
    // Alive, own camp, visible to melee, a ground plant, edge distance at most 2.
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    void 判断_设置层(Data_技能主属性& 记录) override;
    void 响应_攻击() override;
    void 响应_音效() override;
    std::vector<std::string_view> 判断_必需事件() const override { return {"SOUND", "ATTACK"}; }
};

}  // namespace game
