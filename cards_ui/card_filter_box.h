#pragma once

#include "cards_ui/card_filter_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace game {

// A box of the card filter bar on the card-choice screen. A click records its
// type in the battle UI manager and greys this box among its siblings; the
// catalogue box (Data_UI_卡牌目录) shows the cards of that type.
class Data_UI_卡牌筛选框 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_卡牌筛选框, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_卡牌筛选框>& c);

    engine::Ref<engine::Image> UI_图像;
    卡牌筛选类型 属性_卡牌筛选类型 = 卡牌筛选类型::全部;

    void 点击();
};

}  // namespace game
