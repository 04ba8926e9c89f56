#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "sim/scenario.h"

namespace game {

// Runs a scenario headless with fixed 1/60 s frames and returns the report
// (format in docs/simulator.md). Same scenario and seed, same report.
class Simulator {
public:
    // dataDir: the game's data folder. On failure (bad data, unknown scene or
    // template) returns null and says why in error.
    static std::optional<nlohmann::json> run(const Scenario& scenario, const std::string& dataDir, std::string& error);
};

// `greenhold sim FILE`: prints the report; exit 2 on a malformed scenario.
int runSimulatorCommand(int argc, char** argv);

}  // namespace game
