#pragma once

#include "platform/core/component.h"

namespace game {

// The main menu's quit button. Only desktops quit from a button: in a browser
// or on a phone the platform closes the game, so there the button's object
// hides itself.
class Data_UI_退出按钮 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_退出按钮, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_退出按钮>& c);

    // Bound to the button: the main loop ends after this frame, as if the
    // window were closed (settings are flushed on the way out).
    void 事件_退出游戏();

    static bool 判断_可以退出();

    void awake() override;
};

}  // namespace game
