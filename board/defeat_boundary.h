#pragma once

#include "platform/core/component.h"

namespace game {

// A static volume behind the player's side of the board: a unit of camp 2
// that reaches it loses the battle. The defeat screen shows and the battle UI
// manager holds the game speed at 0 from then on.
class Data_失败边界 : public engine::Component {
    ENGINE_COMPONENT(Data_失败边界, engine::Component)
public:
    void onTriggerEnter(engine::BoxVolume& other) override;
};

}  // namespace game
