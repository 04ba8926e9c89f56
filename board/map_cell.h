#pragma once

#include <string_view>
#include <vector>

#include "board/map_cell_icon.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Data_UI_卡牌;
class Data_单位主属性;

// One cell of the board: a static trigger volume tagged "地图格子" with its
// terrain, what it allows, and the units that stand on it. While the player
// holds a card, the cell decides whether the card may be used on it, shows a
// marker when it may, and hands the card a tap. The refusal rules of every
// card type live here.
class Data_地图格子 : public engine::Component {
    ENGINE_COMPONENT(Data_地图格子, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_地图格子>& c);

    using 单位列表 = std::vector<engine::Ref<Data_单位主属性>>;

    engine::Ref<engine::SpriteRenderer> UI_标记;  // drawn over the cell while a card is held
    bool 地形_土地 = false;
    bool 地形_沙漠 = false;
    bool 地形_雪地 = false;
    bool 地形_石头 = false;
    bool 状态_选中状态 = false;  // the pointer is over the cell this frame
    // Derived by the occupancy update from the listed units' layer flags.
    bool 状态_存在普通单位 = false;
    bool 状态_存在外壳单位 = false;
    bool 状态_存在底座单位 = false;
    // Units whose volume is inside the cell, in order of entry: one pushed
    // or walking off it is dropped as it leaves; entries of destroyed units
    // are removed by the occupancy update.
    单位列表 属性_存在单位;
    bool 属性_允许地面单位 = false;
    bool 属性_允许水中单位 = false;
    bool 属性_允许空中单位 = false;

    // Called by the battle UI manager: the pointer is over the cell / was
    // released over it.
    void 事件_触碰();
    void 事件_点击();

    // The tests, against the battle UI manager's selected card.
    bool 判断_标记() const;
    bool 判断_铲除() const;
    bool 判断_升级() const;
    bool 判断_技能() const;
    bool 判断_装备() const;
    bool 判断_目标判断_水壶(const Data_单位主属性* data) const;
    // Whether a unit may take the piece of equipment named 名字; shared with
    // the card, which dresses the first unit that qualifies.
    static bool 判断_装备资格(std::string_view 名字, const Data_单位主属性& 单位);
    // One of the four pieces an equipment card can give.
    static bool 判断_装备名字(std::string_view 名字);
    // The marker icon the held card shows on this cell.
    地图格子图标类型 判断_图标(const Data_UI_卡牌& 卡牌) const;

    // Per frame, in this order.
    void 更新_判断();
    void 更新_标记();

    void start() override;
    void update() override;
    void onTriggerEnter(engine::BoxVolume& other) override;
    void onTriggerExit(engine::BoxVolume& other) override;

private:
    bool 判断_卡牌测试(const Data_UI_卡牌& 卡牌) const;
    void 登记(Data_单位主属性* 单位);
};

}  // namespace game
