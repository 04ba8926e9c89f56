#pragma once

#include "skills_equipment/effect_follower_frame.h"

namespace game {

// Follows a unit while its watering-can status lasts.
class Buff_水壶效果 : public 效果跟随框架 {
    ENGINE_COMPONENT(Buff_水壶效果, 效果跟随框架)
public:
    static void describe(engine::ClassBuilder<Buff_水壶效果>& c);
    std::string_view 判断_状态() const override { return "水壶"; }

protected:
    float 判断_状态时间(const Data_单位主属性& 单位) const override;
};

}  // namespace game
