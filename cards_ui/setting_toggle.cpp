/*
 * Copies one stored integer into the toggle beside it at start, and writes the toggle's state back
 * as 1 or 0 on each later change.
 */
#include "cards_ui/setting_toggle.h"

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/data/settings.h"
#include "platform/ui/toggle.h"

namespace game {

void Data_UI_设置开关::describe(engine::ClassBuilder<Data_UI_设置开关>& c) {
    c.field("设置键", &Data_UI_设置开关::设置键);
    c.field("默认值", &Data_UI_设置开关::默认值);
    c.method("事件_保存", &Data_UI_设置开关::事件_保存);
}

void Data_UI_设置开关::start() {
    // Only a stored 1 shows as on; a stored 2 would show as off.
    if (engine::Toggle* t = gameObject().getComponent<engine::Toggle>()) t->setIsOn(engine::settings().getInt(设置键, 默认值) == 1);
    // Raised after setIsOn, so a change event fired by that call returns early in 事件_保存 and writes
    // nothing.
    已恢复_ = true;
}

void Data_UI_设置开关::事件_保存() {
    if (!已恢复_) return;
    if (const engine::Toggle* t = gameObject().getComponent<engine::Toggle>()) engine::settings().setInt(设置键, t->isOn ? 1 : 0);
}

void Data_UI_设置开关::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (设置键.empty()) problems.push_back({"设置键", "names no settings key; the toggle would store nothing"});
    if (默认值 != 0 && 默认值 != 1) problems.push_back({"默认值", "must be 0 or 1 (it is " + std::to_string(默认值) + ")"});
    if (!gameObject().getComponent<engine::Toggle>()) problems.push_back({"", "needs a Toggle on the same object"});
}

}  // namespace game
