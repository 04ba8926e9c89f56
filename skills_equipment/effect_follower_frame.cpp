/*
 * Keeps an effect object on a unit and removes it when the subclass's timer runs out. Assigning
 * the unit moves the object there at once; each update then copies the position again or destroys
 * the object. An object given no unit therefore goes at its first update.
 */
#include "skills_equipment/effect_follower_frame.h"

#include "combat/unit_record.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"

namespace game {

void 效果跟随框架::设置_跟随单位(Data_单位主属性* 单位) {
    Data_主属性 = 单位;
    if (单位) transform().setPosition(单位->transform().position());
}

const Data_单位主属性* 效果跟随框架::判断_跟随单位() const {
    return Data_主属性.get();
}

void 效果跟随框架::update() {
    const auto& 子 = transform().children();
    if (!子.empty()) 子.front()->gameObject().setActive(engine::settings().getInt("设置_显示效果", 1) == 1);
    const Data_单位主属性* 单位 = Data_主属性.get();
    // A timer of exactly 0 already counts as ended.
    if (单位 && 判断_状态时间(*单位) > 0)
        transform().setPosition(单位->transform().position());
    else if (!gameObject().destroyed())
        scene().destroy(&gameObject());
}

void 效果跟随框架::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (transform().children().empty()) problems.push_back({"", "the effect's object needs a child (the first one) holding its picture"});
}

}  // namespace game
