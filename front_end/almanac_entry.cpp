/*
 * Sorts an entry into its almanac chapter and reports entry data that cannot make a page.
 * checkFields goes by the entry's own strings alone, while 判断_类别 and checkTemplate look into the
 * root node of the template a reference yields. Both checks append to the caller's list, so one
 * entry can report several problems.
 */
#include "front_end/almanac_entry.h"

#include <utility>

#include "cards_ui/card_type.h"
#include "platform/core/field_codec.h"

namespace game {

void Data_图鉴条目::describe(engine::ClassBuilder<Data_图鉴条目>& c) {
    using M = Data_图鉴条目;
    c.field("属性_卡牌", &M::属性_卡牌);
    c.field("属性_单位", &M::属性_单位);
    c.field("介绍_名字", &M::介绍_名字);
    c.field("介绍_名字_En", &M::介绍_名字_En);
    c.field("介绍_简介", &M::介绍_简介);
    c.field("介绍_简介_En", &M::介绍_简介_En);
}

图鉴类别 Data_图鉴条目::判断_类别() const {
    const engine::Template* 卡牌 = 属性_卡牌.get();
    if (!卡牌) return 图鉴类别::僵尸;
    const auto 类型 = engine::nodeNumber(卡牌->root, "Data_UI_卡牌", "属性_卡牌类型");
    // A card without a stored type counts as type 0; a number that matches no case leaves the
    // switch and falls to the plant chapter below.
    switch (static_cast<类型_卡牌类型>(类型 ? static_cast<int>(*类型) : 0)) {
        case 类型_卡牌类型::种植:
        case 类型_卡牌类型::升级:
            return 图鉴类别::植物;
        case 类型_卡牌类型::铲除:
        case 类型_卡牌类型::技能:
            return 图鉴类别::技能;
        case 类型_卡牌类型::装备:
            return 图鉴类别::装备;
    }
    return 图鉴类别::植物;
}

void Data_图鉴条目::checkFields(std::vector<FieldProblem>& problems) const {
    // An entry with all six fields empty reports five problems: one for the missing name and four
    // for the texts.
    const bool 有卡牌 = !属性_卡牌.name.empty(), 有单位 = !属性_单位.name.empty();
    if (!有卡牌 && !有单位) problems.push_back({"属性_卡牌", "an almanac entry names a card (属性_卡牌) or, for a kind without one, a unit (属性_单位)"});
    if (有卡牌 && 有单位) problems.push_back({"属性_单位", "an entry with a card shows the card's own unit; name one or the other"});
    if (有卡牌) return;
    // Without a card nothing else names the kind or tells about it.
    const std::pair<const char*, const std::string*> 文字[] = {{"介绍_名字", &介绍_名字}, {"介绍_名字_En", &介绍_名字_En}, {"介绍_简介", &介绍_简介}, {"介绍_简介_En", &介绍_简介_En}};
    for (const auto& [字段, 值] : 文字)
        if (值->empty()) problems.push_back({字段, "an entry without a card needs its own name and intro in both languages"});
}

void Data_图鉴条目::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    // A reference that yields no template is passed over here; just a template lacking the
    // component is reported.
    if (const engine::Template* 卡牌 = 属性_卡牌.get(); 卡牌 && !engine::nodeHasComponent(卡牌->root, "Data_UI_卡牌"))
        problems.push_back({"属性_卡牌", "template '" + 卡牌->name + "' is not a card (no Data_UI_卡牌)"});
    if (const engine::Template* 单位 = 属性_单位.get(); 单位 && !engine::nodeHasComponent(单位->root, "Data_单位主属性"))
        problems.push_back({"属性_单位", "template '" + 单位->name + "' is not a unit (no Data_单位主属性)"});
}

}  // namespace game
