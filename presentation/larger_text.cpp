#include "presentation/larger_text.h"

#include <algorithm>
#include <string>

#include "combat/comfort_options.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {

void Data_UI_放大文字::describe(engine::ClassBuilder<Data_UI_放大文字>& c) {
    c.field("放大倍数", &Data_UI_放大文字::放大倍数);
}

void Data_UI_放大文字::start() {
    if (const engine::Text* t = gameObject().getComponent<engine::Text>()) 原字号_ = t->fontSize;
    应用();
}

void Data_UI_放大文字::update() {
    应用();
}

void Data_UI_放大文字::应用() {
    engine::Text* t = gameObject().getComponent<engine::Text>();
    if (!t || 原字号_ <= 0) return;
    const bool 放大 = 舒适选项::当前().放大文字;
    const float 宽度 = t->canvasRect().w;
    if (放大 == 上次放大_ && 宽度 == 上次宽度_ && t->text == 上次文字_) return;
    上次放大_ = 放大;
    上次宽度_ = 宽度;
    上次文字_ = t->text;
    float 字号 = 原字号_;
    if (放大) {
        字号 = 原字号_ * 放大倍数;
        // Text width grows with the size: shrink back towards the own size until it fits.
        t->setFontSize(字号);
        const float 文字宽 = t->preferredSize().x;
        if (宽度 > 0 && 文字宽 > 宽度) 字号 = std::max(原字号_, 字号 * 宽度 / 文字宽);
    }
    // Only a real change: the layout is redone when a text changes.
    if (t->fontSize != 字号) t->setFontSize(字号);
}

void Data_UI_放大文字::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!(放大倍数 >= 1 && 放大倍数 <= 2)) problems.push_back({"放大倍数", "must be from 1 to 2 (it is " + std::to_string(放大倍数) + ")"});
    if (!gameObject().getComponent<engine::Text>()) problems.push_back({"", "needs a Text on the same object"});
}

}  // namespace game
