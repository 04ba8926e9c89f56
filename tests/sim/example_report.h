#pragma once

// The report of one of the simulator examples in sim/examples/, run on the
// game's data; empty (with the failure recorded) when it cannot run.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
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

// Template of every object the report knows: units by their entry, the rest
// by their creation event.
inline std::map<int, std::string> templatesById(const nlohmann::json& report) {
    std::map<int, std::string> t;
    for (const nlohmann::json& e : report["events"])
        if (e["type"] == "created") t[e["id"].get<int>()] = e["template"].get<std::string>();
    for (const nlohmann::json& u : report["units"]) t[u["id"].get<int>()] = u["template"].get<std::string>();
    return t;
}

// A field of a snapshot unit's main attributes (Data_单位主属性).
inline float recordField(const nlohmann::json& unit, const char* field) {
    return unit["components"]["Data_单位主属性"][field].get<float>();
}
