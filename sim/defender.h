#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Scene;
}

namespace game {

// The scripted defender's settings. The policy itself is fixed (see
// docs/balance.md); only where the plant's price comes from may be given.
struct DefenderOptions {
    std::string plant = "豌豆射手";  // unit name of the card, and its template
    std::optional<int> cost;         // default: the scene's card for the plant
    std::optional<float> cooldown;   // likewise

    // true, or {"plant", "cost", "cooldown"}; on failure error names the key.
    static std::optional<DefenderOptions> parse(const nlohmann::json& j, std::string& error);
};

// A player with one fixed policy for every level, so that levels can be
// compared: every frame it moves the pointer onto the oldest pickup it can
// reach (one a frame, as a hand would), and whenever the purse and the
// cooldown allow it plants one more pea shooter in the first free cell,
// column by column from the defeat boundary's side, each column row by row;
// a row that holds a zombie and no shooter is served first. A cell whose
// plant was eaten is free again. It dismisses the play-time break at once.
class ScriptedDefender {
public:
    explicit ScriptedDefender(DefenderOptions options)
        : options_(std::move(options)) {}

    // Finds the board and the plant's price; false with a message if the
    // scene cannot be defended this way.
    bool begin(engine::Scene& scene, std::string& error);
    // Before the frame's input: the world point to move the pointer to.
    std::optional<engine::Vec2> pointerTarget(engine::Scene& scene) const;
    // Before the frame's step, once per frame of dt seconds of scaled time.
    void plant(engine::Scene& scene, float dt);

    int planted() const { return planted_; }
    int cost() const { return cost_; }
    float cooldown() const { return cooldown_; }

private:
    struct Cell {
        engine::Vec2 at;
        int row = 0;
        engine::ObjectRef plant;
    };
    // The first free cell of a row that holds a living zombie and no plant of
    // ours (the lowest such row number); null when every such row is held.
    Cell* threatenedRow();
    DefenderOptions options_;
    std::vector<Cell> cells_;  // in planting order
    int cost_ = 0;
    float cooldown_ = 0;
    float ready_ = 0;  // cooldown progress, as a card counts it
    int planted_ = 0;
};

}  // namespace game
