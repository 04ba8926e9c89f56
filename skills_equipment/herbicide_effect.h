#pragma once

#include "skills_equipment/effect_follower_frame.h"

namespace game {

// Follows a unit while the gardener's herbicide lasts on it: green bubbles
// rising over the poisoned unit, beside the record's green tint.
class Buff_除草剂效果 : public 效果跟随框架 {
    ENGINE_COMPONENT(Buff_除草剂效果, 效果跟随框架)
public:
    static void describe(engine::ClassBuilder<Buff_除草剂效果>& c);
    std::string_view 判断_状态() const override { return "中毒_除草剂"; }

protected:
    float 判断_状态时间(const Data_单位主属性& 单位) const override;
};

}  // namespace game
