/*
 * Lets a scenario work the cards by name or slot number. Choosing clicks catalogue cards one at a
 * time and checks that each click took effect; pressing a carried slot needs a screen point,
 * computed from its widget. Both find their cards through cardsOf, and both report failure through
 * the error text.
 */
#include "sim/card_actions.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace game {

// Looks at direct children only and skips those without a card component. An empty frame reference
// gives an empty list, which callers treat as having no cards.
std::vector<Data_UI_卡牌*> cardsOf(const engine::ObjectRef& frame) {
    std::vector<Data_UI_卡牌*> out;
    if (engine::GameObject* f = frame.get())
        for (engine::Transform* t : f->transform().children())
            if (auto* k = t->gameObject().getComponent<Data_UI_卡牌>()) out.push_back(k);
    return out;
}

bool chooseCards(engine::Scene& scene, const nlohmann::json& names, std::string& error) {
    // A scenario that names no cards succeeds, even in a scene without a catalogue.
    if (names.is_null()) return true;
    engine::Scene::setCurrent(&scene);
    Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    const std::vector<Data_UI_卡牌*> catalogue = ui ? cardsOf(ui->UI_选择卡牌框) : std::vector<Data_UI_卡牌*>{};
    if (catalogue.empty()) return error = "scenario: 'battle.cards': the scene has no card catalogue", false;
    for (const auto& n : names) {
        if (!n.is_string()) return error = "scenario: 'battle.cards': expected unit names, got " + n.dump(), false;
        const std::string name = n.get<std::string>();
        Data_UI_卡牌* card = nullptr;
        // Cards already chosen are passed over, so a name given twice needs two such cards in the
        // catalogue; with one, the second entry fails.
        for (Data_UI_卡牌* k : catalogue)
            if (k->属性_单位名字 == name && !k->状态_选中) {
                card = k;
                break;
            }
        if (!card) return error = "scenario: 'battle.cards': no card '" + name + "' left in the catalogue", false;
        card->事件_点击();
        // The click returns no result, so the card's own flag shows whether it was taken. Cards
        // chosen before a failure stay chosen.
        if (!card->状态_选中) return error = "scenario: 'battle.cards': no free slot for '" + name + "'", false;
    }
    return true;
}

std::optional<engine::Vec2> slotScreenPoint(engine::Scene& scene, engine::UiSystem& ui, int slot, const std::string& where, std::string& error) {
    Manager_UI管理器* manager = Manager_UI管理器::GetManager.get();
    const std::vector<Data_UI_卡牌*> slots = manager ? cardsOf(manager->UI_携带卡牌框) : std::vector<Data_UI_卡牌*>{};
    // This range check must precede the indexing below: slot 1 is index 0, and slot 0 would wrap
    // to a huge index.
    if (slot < 1 || slot > static_cast<int>(slots.size())) {
        error = "scenario: '" + where + "': no carried slot " + std::to_string(slot) + " (the scene has " + std::to_string(slots.size()) + ")";
        return std::nullopt;
    }
    ui.layout(scene);
    const auto* w = slots[static_cast<size_t>(slot - 1)]->gameObject().getComponent<engine::Widget>();
    if (!w) return error = "scenario: '" + where + "': carried slot " + std::to_string(slot) + " is no widget", std::nullopt;
    const auto& r = w->canvasRect();
    return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace game
