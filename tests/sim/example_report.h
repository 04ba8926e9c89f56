#pragma once

// The report of one of the simulator examples in sim/examples/, run on the
// game's data; empty (with the failure recorded) when it cannot run.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sim/scenario.h"
#include "sim/simulator.h"

inline nlohmann::json runExample(const std::string& name) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../sim/examples/" + name);
    EXPECT_TRUE(in) << name;
    if (!in) return {};
    std::string error;
    auto s = game::Scenario::parse(nlohmann::json::parse(in), error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    auto report = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    EXPECT_TRUE(report) << error;
    return report ? *report : nlohmann::json{};
}
