#pragma once

#include "combat/sound_list.h"
#include "platform/core/component.h"

namespace game {

// A sound an animation calls for by message ("音效_播放"), beside the
// skeleton: the rally call of a flag-bearer's walk, the wind-up of a charge.
// The clips take turns, and a call within 间隔 seconds of game time after
// the last one plays nothing, so a looping walk calls now and then, not on
// every step. Draws no random numbers: sounds leave a seeded battle as it is.
class Data_动画音效 : public engine::Component {
    ENGINE_COMPONENT(Data_动画音效, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_动画音效>& c);

    音效列表 音效;
    float 间隔 = 0;  // the least game time between two calls that sound
    float 计时 = 0;  // game time since the last call that sounded
    int 下一个 = 0;  // the clip the next call plays
    bool 已播放 = false;

    void update() override;
    void 音效_播放();
};

}  // namespace game
