#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

// The start button of the card choice. A battle without a single card is a
// certain loss, so outside the sandbox the button refuses to start one and
// says why for a moment; with a card carried (or in the sandbox) it starts
// the battle through the battle UI manager.
class Data_UI_开战检查 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_开战检查, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_开战检查>& c);

    engine::Ref<engine::Text> UI_提示;  // "choose a card first"
    float 属性_提示时间 = 2.5f;         // seconds it shows
    float 状态_提示计时 = 0;

    // Bound to the start button.
    void 事件_开始();
    // Whether the carried frame holds at least one card.
    static bool 判断_有携带卡牌();

    void start() override;
    void update() override;
};

}  // namespace game
