#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sim/defender.h"

namespace game {

// A battle to simulate headless, read from JSON (format in docs/simulator.md).
struct Scenario {
    struct Placement {
        double at = 0;
        std::string templateName;
        std::optional<float> x, y;
        std::optional<std::pair<int, int>> cell;  // [row, column], both from 1
        std::optional<int> camp;
        std::optional<int> facing;  // +1 right, -1 left
        nlohmann::json fields;      // {"Class": {"field": value}}
    };
    struct Action {
        double at = 0;
        std::optional<std::pair<float, float>> pointer;  // world point
        bool release = true;
        std::string click;                           // a widget's object name
        std::optional<int> card;                     // a carried slot, from 1
        std::optional<std::pair<int, int>> tapCell;  // [row, column], both from 1
    };

    std::string scene;
    uint32_t seed = 1;
    double seconds = 10;
    double snapshotEvery = 0;  // 0: no snapshots
    std::map<std::string, nlohmann::json> settings;
    bool start = false;
    std::optional<int> sun, chlorophyll;
    std::optional<bool> spawner;
    nlohmann::json cards;  // carried cards by unit name (list), applied when the cards exist
    std::vector<Placement> place;
    std::vector<Action> actions;
    std::optional<DefenderOptions> defender;  // the scripted defender plays (and starts the battle)
    bool untilOutcome = false;                // stop once the battle is won or lost
    bool events = true;                       // false: the report leaves out events and dead units

    // Reads and checks a scenario; on failure error names the key at fault.
    static std::optional<Scenario> parse(const nlohmann::json& doc, std::string& error);
};

}  // namespace game
