#pragma once

#include "platform/core/component.h"

namespace game {

// Static volumes beyond the edges of the play area: whatever enters is
// destroyed. A volume on a child of a unit (a tap or cell volume) takes its
// whole unit along, so no unit lives on without its parts.
class Data_边界销毁 : public engine::Component {
    ENGINE_COMPONENT(Data_边界销毁, engine::Component)
public:
    void onTriggerEnter(engine::BoxVolume& other) override;
};

}  // namespace game
