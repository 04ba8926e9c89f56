#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/template_check.h"

namespace game {

// Sits beside a Toggle of the settings panel and keeps it and one 0/1
// setting together: at start the toggle shows the stored value (默认值 when
// none is stored), and its change handler 事件_保存 stores what it shows.
class Data_UI_设置开关 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_UI_设置开关, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_设置开关>& c);

    std::string 设置键;  // the settings key, e.g. "设置_放大文字"
    int 默认值 = 0;      // what a missing key means, 0 or 1

    // Bound to the toggle's onValueChanged.
    void 事件_保存();

    void start() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    bool 已恢复_ = false;  // before it the toggle is being set from the store, not by the player
};

}  // namespace game
