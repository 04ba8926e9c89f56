#include "cards_ui/card_catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace game {

namespace {

// How many cells of size 格 with gaps 距 fit into 长 (at least one, so a box
// narrower than a card still shows its cards one by one).
int 可容纳(float 长, float 格, float 距) {
    if (!(格 > 0)) return 1;
    return std::max(1, static_cast<int>(std::floor((长 + std::max(0.0f, 距)) / (格 + std::max(0.0f, 距)))));
}

// Pages for 数量 cards, 每页 a page; an empty list still has its one page.
int 页数(size_t 数量, int 每页) {
    return std::max(1, (static_cast<int>(数量) + 每页 - 1) / 每页);
}

卡牌筛选类型 当前筛选() {
    const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    return 管理器 ? 管理器->卡牌筛选_当前类型 : 卡牌筛选类型::全部;
}

}  // namespace

void Data_UI_卡牌目录::describe(engine::ClassBuilder<Data_UI_卡牌目录>& c) {
    using M = Data_UI_卡牌目录;
    c.field("属性_卡牌尺寸", &M::属性_卡牌尺寸);
    c.field("属性_间距", &M::属性_间距);
    c.field("UI_翻页", &M::UI_翻页);
    c.field("UI_上一页", &M::UI_上一页);
    c.field("UI_下一页", &M::UI_下一页);
    c.field("UI_页码", &M::UI_页码);
    c.field("UI_空提示", &M::UI_空提示);
    c.field("状态_页码", &M::状态_页码);
    c.method("事件_上一页", &M::事件_上一页);
    c.method("事件_下一页", &M::事件_下一页);
}

bool Data_UI_卡牌目录::判断_符合筛选(const Data_UI_卡牌& 卡牌, 卡牌筛选类型 类型) {
    switch (类型) {
        case 卡牌筛选类型::全部:
            return true;
        case 卡牌筛选类型::植物:
            return 卡牌.属性_卡牌类型 == 类型_卡牌类型::种植;
        case 卡牌筛选类型::升级:
            return 卡牌.属性_卡牌类型 == 类型_卡牌类型::升级;
        // The shovel is a tool the player uses like a skill.
        case 卡牌筛选类型::技能:
            return 卡牌.属性_卡牌类型 == 类型_卡牌类型::技能 || 卡牌.属性_卡牌类型 == 类型_卡牌类型::铲除;
        case 卡牌筛选类型::装备:
            return 卡牌.属性_卡牌类型 == 类型_卡牌类型::装备;
    }
    return true;
}

std::vector<Data_UI_卡牌*> Data_UI_卡牌目录::判断_筛选卡牌() const {
    const 卡牌筛选类型 类型 = 当前筛选();
    std::vector<Data_UI_卡牌*> 卡牌;
    for (engine::Transform* 子 : gameObject().transform().children())
        if (auto* k = 子->gameObject().getComponent<Data_UI_卡牌>(); k && !子->gameObject().destroyed() && 判断_符合筛选(*k, 类型))
            卡牌.push_back(k);
    return 卡牌;
}

int Data_UI_卡牌目录::判断_列数() const {
    const auto* 框 = gameObject().getComponent<engine::Widget>();
    return 框 ? 可容纳(框->layoutIn({}).w, 属性_卡牌尺寸.x, 属性_间距.x) : 1;
}

int Data_UI_卡牌目录::判断_每页数量() const {
    const auto* 框 = gameObject().getComponent<engine::Widget>();
    const int 行数 = 框 ? 可容纳(框->layoutIn({}).h, 属性_卡牌尺寸.y, 属性_间距.y) : 1;
    return 判断_列数() * 行数;
}

int Data_UI_卡牌目录::判断_页数() const {
    return 页数(判断_筛选卡牌().size(), 判断_每页数量());
}

void Data_UI_卡牌目录::事件_上一页() {
    状态_页码 = std::max(0, 状态_页码 - 1);
    更新_排布();
}

void Data_UI_卡牌目录::事件_下一页() {
    状态_页码 = std::min(判断_页数() - 1, 状态_页码 + 1);
    更新_排布();
}

void Data_UI_卡牌目录::更新_排布() {
    const 卡牌筛选类型 类型 = 当前筛选();
    if (类型 != 上次筛选_) {
        上次筛选_ = 类型;
        状态_页码 = 0;
    }
    const std::vector<Data_UI_卡牌*> 卡牌 = 判断_筛选卡牌();
    const int 列数 = 判断_列数();
    const int 每页 = 判断_每页数量();
    const int 总页数 = 页数(卡牌.size(), 每页);
    状态_页码 = std::clamp(状态_页码, 0, 总页数 - 1);

    // Each card's activity is set once, to what it ends as: flipping every
    // card off and on again would mark the whole hierarchy changed each frame.
    const int 首 = 状态_页码 * 每页;
    const int 尾 = std::min(static_cast<int>(卡牌.size()), 首 + 每页);
    for (engine::Transform* 子 : gameObject().transform().children()) {
        auto* k = 子->gameObject().getComponent<Data_UI_卡牌>();
        if (!k) continue;
        const auto 位置 = std::find(卡牌.begin() + 首, 卡牌.begin() + 尾, k);
        const bool 显示 = 位置 != 卡牌.begin() + 尾;
        子->gameObject().setActive(显示);
        if (!显示) continue;
        const int 格 = static_cast<int>(位置 - 卡牌.begin()) - 首;
        if (auto* w = 子->gameObject().getComponent<engine::Widget>())
            w->anchoredPosition = {(格 % 列数) * (属性_卡牌尺寸.x + 属性_间距.x), (格 / 列数) * (属性_卡牌尺寸.y + 属性_间距.y)};
    }

    if (engine::GameObject* 翻页 = UI_翻页.get()) 翻页->setActive(总页数 > 1);
    if (engine::Selectable* 上 = UI_上一页.get()) 上->interactable = 状态_页码 > 0;
    if (engine::Selectable* 下 = UI_下一页.get()) 下->interactable = 状态_页码 < 总页数 - 1;
    if (engine::GameObject* 空 = UI_空提示.get()) 空->setActive(卡牌.empty());
    if (engine::Text* 页码 = UI_页码.get()) 页码->setText(std::to_string(状态_页码 + 1) + " / " + std::to_string(总页数));
}

}  // namespace game
