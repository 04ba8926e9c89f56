#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/input_event.h"

namespace engine {
class Scene;
class UiSystem;
class Widget;
}  // namespace engine

namespace game {

class Data_UI_卡牌;
class Data_地图格子;
class Data_单位主属性;

// The scripted defender's settings. The policy itself is fixed (see
// docs/balance.md).
struct DefenderOptions {
    // Sunflowers, walls, mines, the stronger attackers, skills and gear
    // beside the pea shooters, when the scene offers their cards; false:
    // pea shooters only.
    bool economy = true;

    // true, or {"economy"}; on failure error names the key.
    static std::optional<DefenderOptions> parse(const nlohmann::json& j, std::string& error);
};

// A player with one fixed policy for every level, so that levels can be
// compared (docs/balance.md). It plays only through the pointer, as a hand
// would: on the card-choice screen it taps the cards it carries (switching
// the filter tab or turning the page to reach one) and then the start
// button; in battle it taps a card's slot and then the cell to use it on, so
// the card pays and cools down; between taps it rests the pointer on the
// oldest pickup it can reach (one place a frame), and it taps the play-time
// break's button at once. Readiness and price it reads off the cards.
class ScriptedDefender {
public:
    explicit ScriptedDefender(DefenderOptions options)
        : options_(options) {}

    // Finds the board; false with a message if the scene cannot be defended
    // this way.
    bool begin(engine::Scene& scene, std::string& error);
    // Before the frame's input: the pointer events of this frame (logical
    // screen pixels). False with a message when the screen cannot be played
    // (a widget it must tap is hidden or covered).
    bool frame(engine::Scene& scene, engine::UiSystem& ui, std::vector<engine::InputEvent>& events, std::string& error);
    // The world point of the oldest pickup on the screen and not behind a
    // widget, if any.
    std::optional<engine::Vec2> pointerTarget(engine::Scene& scene) const;

    int planted() const { return planted_; }
    // Plants of each kind by unit name, in the order of the carried cards.
    nlohmann::json plantedByKind() const;
    // Skills and gear used, by unit name.
    nlohmann::json usedByKind() const;
    // The carried cards by unit name, in slot order, once the battle started.
    const std::vector<std::string>& carried() const { return carried_; }

private:
    struct Cell {
        engine::Ref<Data_地图格子> cell;
        engine::Vec2 at;          // the cell's centre
        int row = 0, column = 0;  // from 1; columns from the defeat boundary's side
    };
    struct Step {
        Cell* cell = nullptr;
        std::string card;  // unit name of the card to use there
    };
    // A card's slot tapped, waiting to be used on the cell.
    struct Intent {
        engine::Ref<Data_UI_卡牌> card;
        Cell* cell = nullptr;
        int stage = 0;  // 0 slot to tap, 1 cell to tap, 2 to confirm
    };

    bool chooseCards(engine::Scene& scene, engine::UiSystem& ui, std::string& error);
    // pickupWaiting: a pickup is in reach, which goes before the next tap.
    void battle(engine::Scene& scene, engine::UiSystem& ui, bool pickupWaiting);
    // The next card use: threat answers first, then the plan.
    std::optional<Step> decide(engine::Scene& scene);
    std::optional<Step> answerUnheldRow();
    std::optional<Step> answerWithMine();
    std::optional<Step> answerWithWater();
    std::optional<Step> answerWithRake();
    std::optional<Step> nextPlanned();
    void makePlan();

    // A tap: pressed this frame, released the next.
    bool tapWidget(engine::UiSystem& ui, engine::Scene& scene, const engine::Widget& w);
    void tapScreen(engine::Vec2 screen);
    engine::Vec2 toScreen(engine::Scene& scene, engine::Vec2 world) const;

    Data_UI_卡牌* slot(const std::string& card) const;
    // Ready and affordable, read off the card as a player reads it.
    bool usable(const std::string& card) const;
    bool carries(const std::string& card) const { return slot(card) != nullptr; }
    Cell* cellAt(int row, int column);
    // Our living plant on the cell, if any.
    static Data_单位主属性* plantOn(const Cell& c);

    DefenderOptions options_;
    std::vector<Cell> cells_;  // row by row, columns from the boundary
    int rows_ = 0, columns_ = 0;
    std::vector<Step> plan_;
    std::vector<std::string> wanted_;
    std::vector<std::string> carried_;
    std::vector<engine::Ref<Data_UI_卡牌>> slots_;
    std::vector<engine::InputEvent>* out_ = nullptr;
    std::optional<engine::Vec2> release_;  // the press to release next frame
    std::optional<Intent> intent_;
    int choiceTaps_ = 0;
    std::string problem_;  // why the last tap on the card-choice screen could not be made
    bool started_ = false;
    int planted_ = 0;
    std::map<std::string, int> byKind_;
};

}  // namespace game
