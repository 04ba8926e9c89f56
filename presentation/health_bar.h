#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace game {

class Data_单位主属性;

// The bar over a unit: a health strip and a gear strip, each with a trailing
// value that catches up, so a hit leaves a shrinking damage band and a heal a
// growing heal band. Hidden at full health and full gear. Runs on the engine's
// scaled frame time, not on the game speed, and changes no game state.
class Data_生命值条 : public engine::Component {
    ENGINE_COMPONENT(Data_生命值条, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_生命值条>& c);

    engine::Ref<Data_单位主属性> Data_主属性;
    float 属性_显示生命值 = 0;
    float 属性_显示防具值 = 0;
    engine::Ref<engine::Image> UI_生命值条_生命值;
    engine::Ref<engine::Image> UI_生命值条_伤害过渡;
    engine::Ref<engine::Image> UI_生命值条_治疗过渡;
    engine::Ref<engine::Image> UI_防具_生命值;
    engine::Ref<engine::Image> UI_防具_伤害过渡;
    engine::Ref<engine::Image> UI_防具_治疗过渡;
    // Must not be this component's own object: a hidden bar keeps updating.
    engine::ObjectRef UI_生命值;

    void start() override;
    void update() override;
};

}  // namespace game
