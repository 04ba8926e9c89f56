/*
 * Lets a press start the battle or else fills a countdown that keeps a hint visible. The press
 * handler never touches the text: update runs the countdown down and shows the text while time is
 * left.
 */
#include "cards_ui/start_check.h"

#include <algorithm>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card_link.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

void Data_UI_开战检查::describe(engine::ClassBuilder<Data_UI_开战检查>& c) {
    using M = Data_UI_开战检查;
    c.field("UI_提示", &M::UI_提示);
    c.field("属性_提示时间", &M::属性_提示时间);
    c.field("状态_提示计时", &M::状态_提示计时);
    c.method("事件_开始", &M::事件_开始);
}

bool Data_UI_开战检查::判断_有携带卡牌() {
    const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    const engine::GameObject* 携带 = 管理器 ? 管理器->UI_携带卡牌框.get() : nullptr;
    if (!携带) return false;
    // Looks at direct children only, and a card with an empty unit name does not count.
    for (const engine::Transform* 子 : 携带->transform().children())
        if (const auto* k = 子->gameObject().getComponent<接口_卡牌>(); k && !k->判断_单位名字().empty()) return true;
    return false;
}

void Data_UI_开战检查::事件_开始() {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (!管理器) return;
    if (管理器->沙盒_沙盒模式 || 判断_有携带卡牌()) {
        管理器->事件_开始战斗();
        return;
    }
    // Sets rather than adds: a press with 1 second left goes back to the full 2.5.
    状态_提示计时 = 属性_提示时间;
}

void Data_UI_开战检查::start() {
    if (engine::Text* t = UI_提示.get()) t->gameObject().setActive(false);
}

void Data_UI_开战检查::update() {
    状态_提示计时 = std::max(0.0f, 状态_提示计时 - scene().time().deltaTime);
    if (engine::Text* t = UI_提示.get()) t->gameObject().setActive(状态_提示计时 > 0);
}

}  // namespace game
