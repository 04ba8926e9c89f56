#pragma once

#include "skills_equipment/effect_follower_frame.h"

namespace game {

// Follows a unit while its green-belt status lasts.
class Buff_绿化带效果 : public 效果跟随框架 {
    ENGINE_COMPONENT(Buff_绿化带效果, 效果跟随框架)
public:
    static void describe(engine::ClassBuilder<Buff_绿化带效果>& c);
    std::string_view 判断_状态() const override { return "绿化带"; }

protected:
    float 判断_状态时间(const Data_单位主属性& 单位) const override;
};

}  // namespace game
