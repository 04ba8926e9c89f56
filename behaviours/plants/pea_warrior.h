#pragma once

#include "behaviours/plants/pea_plant_frame.h"

namespace game {

// The pea warrior: always starts in "stand", and at level 4 fires the big pea
// with doubled force and knockback, a larger armour break and one and a half
// times the speed.
class AI_豌豆战士 : public 豌豆植物框架 {
    ENGINE_COMPONENT(AI_豌豆战士, 豌豆植物框架)
public:
    static void describe(engine::ClassBuilder<AI_豌豆战士>& c);

    engine::TemplateRef 物体_大子弹;

    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    std::string 判断_初始状态() override { return "stand"; }
    子弹选择 判断_子弹() const override;
};

}  // namespace game
