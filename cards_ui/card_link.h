#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

// What the battle UI manager and the board need of a card. The card component
// (Data_UI_卡牌) derives from it, and the manager's tests use stand-ins. A
// class of its own so the manager can hold weak handles to "a card".
class 接口_卡牌 : public engine::Component {
    ENGINE_COMPONENT(接口_卡牌, engine::Component)
public:
    // 属性_单位名字: the key of special cards ("绿化带", "晋升", "冰柜"...).
    virtual const std::string& 判断_单位名字() const = 0;
    // At battle start: battle-frame flag on, carried flag off.
    virtual void 设置_战斗卡牌() = 0;
};

}  // namespace game
