#pragma once

namespace game {

class Data_单位主属性;

// What a card needs of a piece of equipment (the record "Data_装备主属性"): set
// its wearer, find the piece a unit already wears and take it off. The record
// implements it beside engine::Component, so cards do not depend on the
// equipment code.
class 接口_装备 {
public:
    virtual ~接口_装备() = default;
    virtual Data_单位主属性* 判断_穿戴者() const = 0;
    virtual void 设置_穿戴者(Data_单位主属性* 单位) = 0;
    // Removes the piece now, not at its next update.
    virtual void 事件_卸下() = 0;
};

}  // namespace game
