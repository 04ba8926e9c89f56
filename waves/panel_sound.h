#pragma once

#include "combat/sound_list.h"
#include "platform/core/component.h"

namespace game {

// Plays one clip of its list each time its panel comes into view (the win
// panel's fanfare, the defeat screen's groan).
class Data_UI_面板音效 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_面板音效, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_面板音效>& c);

    音效列表 音效_显示;

    void awake() override;
    void onObjectChanged(engine::ObjectChange what) override;

private:
    bool 显示中_ = false;
};

}  // namespace game
