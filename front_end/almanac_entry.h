#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/template.h"
#include "platform/data/template_check.h"

namespace game {

// The almanac's chapters, in the order of its tabs.
enum class 图鉴类别 : int {
    植物 = 0,
    技能 = 1,
    装备 = 2,
    僵尸 = 3,
};

// One kind in the almanac (图鉴): a child of its list, in page order. A kind a
// player carries names its card (its name, intro, cost and cooldown, and the
// unit the card plants); a zombie, which has no card, names its unit and
// brings its own name and intro in both languages.
class Data_图鉴条目 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_图鉴条目, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_图鉴条目>& c);

    engine::TemplateRef 属性_卡牌;  // a card template (Data_UI_卡牌)
    engine::TemplateRef 属性_单位;  // a unit template (Data_单位主属性), when there is no card
    std::string 介绍_名字;
    std::string 介绍_名字_En;
    std::string 介绍_简介;
    std::string 介绍_简介_En;

    // The chapter, from the card's type; a kind without a card is a zombie.
    图鉴类别 判断_类别() const;

    void checkFields(std::vector<FieldProblem>& problems) const override;
    // The card must be a card and the unit a unit: a page of either built
    // from something else would show nothing.
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;
};

}  // namespace game
