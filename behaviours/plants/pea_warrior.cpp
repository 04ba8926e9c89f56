/*
 * Binds the fields and picks the pea for each shot; the base calls that choice when it fires and
 * applies the result.
 */
#include "behaviours/plants/pea_warrior.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void AI_豌豆战士::describe(engine::ClassBuilder<AI_豌豆战士>& c) {
    c.field("Data_等级", &AI_豌豆战士::Data_等级);
    c.field("图像_1级", &AI_豌豆战士::图像_1级);
    c.field("图像_2级", &AI_豌豆战士::图像_2级);
    c.field("图像_3级", &AI_豌豆战士::图像_3级);
    c.field("图像_4级", &AI_豌豆战士::图像_4级);
    c.field("音效_攻击", &AI_豌豆战士::音效_攻击);
    c.field("音效_升级", &AI_豌豆战士::音效_升级);
    c.field("物体_子弹", &AI_豌豆战士::物体_子弹);
    c.field("物体_大子弹", &AI_豌豆战士::物体_大子弹);
    c.field("物体_升级", &AI_豌豆战士::物体_升级);
}

豌豆植物框架::子弹选择 AI_豌豆战士::判断_子弹() const {
    // Level 4 is the highest the base grants, so equality is enough.
    if (记录()->经验_等级 == 4) return {&物体_大子弹, 2, 18};
    return 豌豆植物框架::判断_子弹();
}

void AI_豌豆战士::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    豌豆植物框架::checkTemplate(problems);
    // Both peas need checking, since levels 0 to 3 still fire the plain one.
    检查子弹模板(物体_大子弹, "物体_大子弹", problems);
}

}  // namespace game
