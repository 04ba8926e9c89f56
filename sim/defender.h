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
    // Sunflowers and nut walls beside the shooters, when the scene has their
    // cards; false: shooters only.
    bool economy = true;

    // true, or {"plant", "cost", "cooldown", "economy"}; on failure error names the key.
    static std::optional<DefenderOptions> parse(const nlohmann::json& j, std::string& error);
};

// A player with one fixed policy for every level, so that levels can be
// compared (docs/balance.md): every frame it moves the pointer onto the
// oldest pickup it can reach (one a frame, as a hand would), and plants the
// first free cell of a fixed plan once that cell's card is ready and paid
// for, saving up meanwhile. With the economy the plan is a sunflower and a
// shooter per row, then a nut wall per row further out, then more shooters;
// without it, shooters column by column from the defeat boundary's side. A
// row that holds a zombie and no shooter gets a shooter first. A cell whose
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
    int cost() const { return kinds_.empty() ? 0 : kinds_[0].cost; }
    float cooldown() const { return kinds_.empty() ? 0 : kinds_[0].cooldown; }
    // Plants of each kind so far, by unit name (the shooter first).
    nlohmann::json plantedByKind() const;

private:
    struct Kind {
        std::string plant;
        int cost = 0;
        float cooldown = 0;
        float ready = 0;  // cooldown progress, as a card counts it
        int planted = 0;
    };
    struct Cell {
        engine::Vec2 at;
        int row = 0;
        size_t kind = 0;  // index into kinds_; 0 is the shooter
        engine::ObjectRef plant;
    };
    // The first free shooter cell of a row that holds a living zombie and no
    // shooter of ours (the lowest such row number); null when none.
    Cell* threatenedRow();
    // The price of a plant from the scene's card for it; false if none.
    static bool cardPrice(engine::Scene& scene, const std::string& plant, int& cost, float& cooldown);
    DefenderOptions options_;
    std::vector<Kind> kinds_;
    std::vector<Cell> cells_;  // in planting order
    int planted_ = 0;
};

}  // namespace game
