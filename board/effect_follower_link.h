#pragma once

namespace game {

class Data_单位主属性;

// What the board needs of an effect follower (the green-belt effect "Buff_绿化带效果"):
// the unit it follows, its field Data_主属性. The follower implements it beside
// engine::Component, so the board does not depend on the skills code.
class 接口_效果跟随 {
public:
    virtual ~接口_效果跟随() = default;
    virtual void 设置_跟随单位(Data_单位主属性* 单位) = 0;
};

}  // namespace game
