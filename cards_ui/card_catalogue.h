#pragma once

#include <vector>

#include "cards_ui/card_filter_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Selectable;
class Text;
}  // namespace engine

namespace game {

class Data_UI_卡牌;

// The catalogue box of the card choice: it lays its cards out by itself, so a
// card appended to the scene's list needs no position. The cards the current
// filter tab lets through are placed in reading order on a grid of as many
// columns and rows as fit the box; what does not fit goes on further pages,
// turned with the two page buttons (hidden with the page count while there
// is one page); a tab with no cards shows a line saying so. Cards filtered out or on another page are inactive; their
// order among the box's children (which the carried slots refer to) stays.
class Data_UI_卡牌目录 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_卡牌目录, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_卡牌目录>& c);

    engine::Vec2 属性_卡牌尺寸{88, 108};        // one grid cell, logical pixels
    engine::Vec2 属性_间距{24, 14};             // between neighbouring cards
    engine::ObjectRef UI_翻页;                  // parent of the page buttons and count
    engine::Ref<engine::Selectable> UI_上一页;  // greyed on the first page
    engine::Ref<engine::Selectable> UI_下一页;  // greyed on the last page
    engine::Ref<engine::Text> UI_页码;          // "1 / 2"
    engine::ObjectRef UI_空提示;                // shown while the filter lets no card through
    int 状态_页码 = 0;                          // the page shown, from 0

    // Bound to the page buttons; they stop at the first and last page.
    void 事件_上一页();
    void 事件_下一页();

    // Cards per row and per page in the box as it is laid out now.
    int 判断_列数() const;
    int 判断_每页数量() const;
    int 判断_页数() const;
    // The cards the current filter tab lets through, in the box's order.
    std::vector<Data_UI_卡牌*> 判断_筛选卡牌() const;
    static bool 判断_符合筛选(const Data_UI_卡牌& 卡牌, 卡牌筛选类型 类型);

    // Per frame: a new filter tab goes back to the first page.
    void 更新_排布();

    void update() override { 更新_排布(); }

private:
    卡牌筛选类型 上次筛选_ = 卡牌筛选类型::全部;
};

}  // namespace game
