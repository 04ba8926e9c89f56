#include "cards_ui/pointer_over_ui.h"

#include "platform/ui/ui_system.h"

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget.h"

namespace game {

bool 判断_指针在界面上(const engine::Scene& 场景, engine::Vec2 屏幕点) {
    // The running game's widget routing knows best (it also covers a press that
    // began on a widget and ends over the board).
    if (engine::UiSystem* ui = engine::UiSystem::current()) return ui->pointerOverUi();
    std::vector<engine::Widget*> 控件;
    for (engine::Canvas* 画布 : engine::Canvas::inScene(场景)) {
        if (画布->isWorld()) continue;
        控件.clear();
        画布->gameObject().getComponentsInChildren<engine::Widget>(控件);
        for (const engine::Widget* w : 控件)
            if (w->raycastTarget && w->enabled() && w->laidOut() && w->gameObject().activeInHierarchy() && w->canvasRect().contains(屏幕点)) return true;
    }
    return false;
}

}  // namespace game
