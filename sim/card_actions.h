#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Scene;
class UiSystem;
}  // namespace engine

namespace game {

class Data_UI_卡牌;

// The cards of a frame (the catalogue, the carried slots), in their order.
std::vector<Data_UI_卡牌*> cardsOf(const engine::ObjectRef& frame);

// The simulator's card keys. battle.cards chooses catalogue cards by unit
// name, each as a click on it would, so they fill the carried slots in order.
// False (with error naming the card) when the scene has no catalogue or no
// card of that name, or no slot is left for it.
bool chooseCards(engine::Scene& scene, const nlohmann::json& names, std::string& error);

// Where the action "card" presses: the centre of carried slot `slot` (from 1)
// in logical screen pixels, as of a fresh layout; errors name the entry `where`.
std::optional<engine::Vec2> slotScreenPoint(engine::Scene& scene, engine::UiSystem& ui, int slot, const std::string& where, std::string& error);

}  // namespace game
