/*
 * Swaps a widget's text for its English version at start, provided the text is still what awake
 * recorded. awake therefore has to run before anything fills the widget in.
 */
#include "front_end/text_translation.h"

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/data/settings.h"
#include "platform/ui/text.h"

namespace game {

void Data_文字翻译::describe(engine::ClassBuilder<Data_文字翻译>& c) {
    c.field("UI_文字", &Data_文字翻译::UI_文字);
    c.field("翻译En", &Data_文字翻译::翻译En);
}

void Data_文字翻译::awake() {
    // Without a widget this stays unset, which differs from a recorded empty text: an empty text
    // still takes part in the comparison in start.
    if (const engine::Text* 文字 = gameObject().getComponent<engine::Text>()) 原文_ = 文字->text;
}

void Data_文字翻译::start() {
    UI_文字 = gameObject().getComponent<engine::Text>();
    engine::Text* 文字 = UI_文字.get();
    if (!文字 || engine::settings().getInt("设置_英语", 0) != 1) return;
    // Whoever wrote the text since knew better than the scene's own words.
    if (原文_ && 文字->text != *原文_) return;
    文字->setText(翻译En);
}

void Data_文字翻译::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    const engine::Text* 文字 = gameObject().getComponent<engine::Text>();
    // A widget and translation that are both empty pass, since the text may be filled in at run
    // time.
    if (!文字)
        problems.push_back({"", "a text translation needs a Text widget on its own object"});
    else if (翻译En.empty() && !文字->text.empty())
        problems.push_back({"翻译En", "no English text for \"" + 文字->text + "\"; English would show nothing"});
}

}  // namespace game
