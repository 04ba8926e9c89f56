#pragma once

namespace game {

// What the damage response asks of a behaviour that can shrug hits off (the
// blossom guard), so the record does not depend on behaviour classes. A
// behaviour component implements it beside engine::Component.
class 接口_防御状态 {
public:
    virtual ~接口_防御状态() = default;
    // The skill timer is full: 技能_间隔上限 ≤ 技能_间隔.
    virtual bool 判断_技能充满() const = 0;
};

}  // namespace game
