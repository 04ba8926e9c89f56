#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// A piece thrown off a zombie (arm, head, gear): the object slides sideways
// while its picture rises, falls, bounces twice and turns; it fades and is
// gone after two seconds of game time. The creator sets the picture's local
// scale (facing) and position (height on the body) and the landing y.
class Data_断肢主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_断肢主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_断肢主属性>& c);

    engine::ObjectRef 图像;  // child holding the sprite
    float 尺寸 = 1;          // scale of all motion
    float Y落点 = 0;         // world y of the ground under the limb
    float Y速度 = 0;         // picture, world units per second, up positive
    float Y厚度 = 0;         // resting height of the picture, in units of 尺寸
    float X速度 = 0;
    float R速度 = 0;     // degrees per second
    float 生命周期 = 3;  // counts down at 1.5 per second of game time
    int 落地次数 = 0;

    void start() override;
    void update() override;
};

}  // namespace game
