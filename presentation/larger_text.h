#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/template_check.h"

namespace game {

// Sits beside a Text (a counter, a label, a card cost) and draws it 放大倍数
// times its own font size while the player asks for larger texts
// ("设置_放大文字"), or as much larger as still fits the width of its box (a
// four-digit purse grows less than a three-digit one); back to its own size
// when they stop.
class Data_UI_放大文字 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_UI_放大文字, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_放大文字>& c);

    float 放大倍数 = 1.25f;  // 1 to 2

    void start() override;
    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    float 原字号_ = 0;  // the text's own size, taken at start
    // What the size was last worked out for: measured again only after a change.
    bool 上次放大_ = false;
    std::string 上次文字_;
    float 上次宽度_ = -1;
    void 应用();
};

}  // namespace game
