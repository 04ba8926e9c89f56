#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace game {

// One of the battle's option boxes (pause, speed-up, menu): a button that
// flips a selection shown by a highlight and a mask. The battle UI manager
// turns the selections into the game speed.
class Data_UI_选项框 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_选项框, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_选项框>& c);

    engine::Ref<engine::Image> UI_图像_选择遮罩;
    engine::Ref<engine::Image> UI_图像_选择显示;
    bool 状态_选中 = false;
    bool 属性_战斗开始可用 = false;  // clicks count only once the battle has started

    // Bound to the box's button.
    void 事件_点击();
    void 事件_更改选中状态(bool B);
    // The menu box's button: asks for the pause advert, then opens or closes
    // the menu bar together with the selection.
    void 事件_打开菜单栏();
};

}  // namespace game
