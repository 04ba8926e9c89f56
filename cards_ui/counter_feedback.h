#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Picture;
class Text;
}  // namespace engine

namespace game {

// What a purse counter shows of the pickups flying to it. A collected pickup
// is drawn as a picture on the screen canvas, in front of the card bar, at the
// place of its world object until that object reaches the counter; the
// counter shows the purse without what is still on the way, then pulses and
// shows "+value" as each one arrives. The purse itself is paid at pick-up.
class Data_UI_计数器反馈 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_计数器反馈, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_计数器反馈>& c);

    engine::Ref<engine::Text> UI_数值;  // the counter; pulses on arrival
    engine::Ref<engine::Text> UI_增量;  // "+25", rises and fades
    float 属性_飞行尺寸 = 64;           // logical pixels of the flying picture

    // A pickup worth 值 left the board for this counter, drawn as 图.
    void 事件_出发(engine::GameObject& 拾取物, int 值, const engine::Picture* 图);
    // What is still on the way: the counter shows the purse less this.
    int 判断_在途() const;

    void update() override;

    // The feedback component of a counter text (on its object), if any.
    static Data_UI_计数器反馈* of(const engine::Text* 计数器);

private:
    struct 飞行 {
        engine::ObjectRef 拾取物;
        engine::Ref<engine::Image> 图;
        int 值 = 0;
    };
    std::vector<飞行> 飞行_;
    float 脉冲_ = 0;      // seconds left of the pulse
    float 增量时间_ = 0;  // seconds left of the "+value"
    int 增量值_ = 0;
    bool 有基准_ = false;
    engine::Vec2 增量基准_{};

    void 到达(int 值);
};

}  // namespace game
