#pragma once

#include "platform/core/component.h"

namespace game {

// One row of the board: a long static volume along the row. A unit that
// enters it belongs to the row from then on: it is listed in the game
// manager's list of the row, its 判断_行 is set and it moves to the row layer
// of its camp. Leaving changes nothing; entering another row lists it there
// too and overwrites 判断_行.
class Data_地图行主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_地图行主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_地图行主属性>& c);

    int 序号 = 1;  // 1..6, one per row list of the game manager

    void onTriggerEnter(engine::BoxVolume& other) override;
};

}  // namespace game
