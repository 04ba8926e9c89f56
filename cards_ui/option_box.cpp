/*
 * Flips an option box between selected and not. Both click handlers end in 事件_更改选中状态, which stores
 * the state and shows or hides the highlight and mask together.
 */
#include "cards_ui/option_box.h"

#include "cards_ui/battle_ui_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {

void Data_UI_选项框::describe(engine::ClassBuilder<Data_UI_选项框>& c) {
    c.field("UI_图像_选择遮罩", &Data_UI_选项框::UI_图像_选择遮罩);
    c.field("UI_图像_选择显示", &Data_UI_选项框::UI_图像_选择显示);
    c.field("状态_选中", &Data_UI_选项框::状态_选中);
    c.field("属性_战斗开始可用", &Data_UI_选项框::属性_战斗开始可用);
    c.method("事件_点击", &Data_UI_选项框::事件_点击);
    c.method("事件_更改选中状态", &Data_UI_选项框::事件_更改选中状态);
    c.method("事件_打开菜单栏", &Data_UI_选项框::事件_打开菜单栏);
}

void Data_UI_选项框::事件_点击() {
    const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    // Without a manager the battle counts as not started, so a box that waits for it ignores the
    // click.
    const bool 已开始 = 管理器 && 管理器->状态_开始战斗;
    if (!属性_战斗开始可用 || 已开始) 事件_更改选中状态(!状态_选中);
}

void Data_UI_选项框::事件_更改选中状态(bool B) {
    状态_选中 = B;
    if (engine::Image* 显示 = UI_图像_选择显示.get()) 显示->gameObject().setActive(B);
    if (engine::Image* 遮罩 = UI_图像_选择遮罩.get()) 遮罩->gameObject().setActive(B);
}

void Data_UI_选项框::事件_打开菜单栏() {
    engine::AdService::current().showPause();
    // Worked out once, so menu bar and selection get the same state; 属性_战斗开始可用 is not consulted
    // here.
    const bool 打开 = !状态_选中;
    if (const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get())
        if (engine::GameObject* 菜单栏 = 管理器->UI_菜单栏.get()) 菜单栏->setActive(打开);
    事件_更改选中状态(打开);
}

}  // namespace game
