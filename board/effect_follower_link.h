#pragma once

#include <string_view>

namespace engine {
class Template;
}

namespace game {

class Data_单位主属性;

// What the board and the skills need of an effect follower ("Buff_绿化带效果",
// "Buff_水壶效果"): the unit it follows, its field Data_主属性, and the status
// it shows. The follower implements it beside engine::Component, so the board
// does not depend on the skills code.
class 接口_效果跟随 {
public:
    virtual ~接口_效果跟随() = default;
    virtual void 设置_跟随单位(Data_单位主属性* 单位) = 0;
    virtual const Data_单位主属性* 判断_跟随单位() const = 0;
    // The status name as 输出_状态 takes it ("绿化带", "水壶").
    virtual std::string_view 判断_状态() const = 0;
};

// The live follower of this status on the unit, if any. Whether one exists is
// asked of the followers themselves, not guessed from the status timer: a
// status renewed in the frame it ran out would otherwise get two or none.
接口_效果跟随* 查找_效果跟随(const Data_单位主属性& 单位, std::string_view 状态);

// Makes the follower of the status from the template at the unit, unless the
// unit already has a live one. Returns the unit's follower, or null.
接口_效果跟随* 生成_效果跟随(Data_单位主属性& 单位, std::string_view 状态, const engine::Template* 模板);

}  // namespace game
