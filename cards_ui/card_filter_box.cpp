/*
 * Handles a click on a filter box: the boxes in the manager's bar turn white, the clicked type is
 * stored in the manager, and the clicked box turns grey.
 */
#include "cards_ui/card_filter_box.h"

#include "cards_ui/battle_ui_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {

void Data_UI_卡牌筛选框::describe(engine::ClassBuilder<Data_UI_卡牌筛选框>& c) {
    c.field("UI_图像", &Data_UI_卡牌筛选框::UI_图像);
    c.field("属性_卡牌筛选类型", &Data_UI_卡牌筛选框::属性_卡牌筛选类型);
    c.method("点击", &Data_UI_卡牌筛选框::点击);
}

void Data_UI_卡牌筛选框::点击() {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (管理器) {
        if (engine::GameObject* 筛选栏 = 管理器->卡牌筛选_UI.get()) {
            for (engine::Transform* 子 : 筛选栏->transform().children())
                if (auto* 框 = 子->gameObject().getComponent<Data_UI_卡牌筛选框>())
                    if (engine::Image* 图 = 框->UI_图像.get()) 图->color = {1, 1, 1, 1};
        }
        管理器->卡牌筛选_当前类型 = 属性_卡牌筛选类型;
    }
    // Must follow the loop, which whitens this box too when it is a child of the bar.
    if (engine::Image* 图 = UI_图像.get()) 图->color = {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace game
