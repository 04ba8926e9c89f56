#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace engine {
class Text;
}

namespace game {

// Sits beside a text widget and, when English is chosen ("设置_英语" 1),
// replaces its text with the English one once, when it starts, unless the
// text was changed since the object was made (a hidden panel filled in
// before it first shows keeps what it was given). Nothing translates on the
// fly: a language change reloads the scene.
class Data_文字翻译 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_文字翻译, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_文字翻译>& c);

    engine::Ref<engine::Text> UI_文字;  // the text widget on the same object, found at start
    std::string 翻译En;

    void awake() override;
    void start() override;
    // A translation needs a text widget on its object, and an English text
    // whenever the widget has a text of its own (else English shows nothing).
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    std::optional<std::string> 原文_;  // the widget's text when this was made
};

}  // namespace game
