// A first fight through the simulator (tests/fixtures/scenarios): four rows
// of pea shooters stop a wave of plain, cone and bucket zombies each; the
// fifth row has no plants, and its zombie walks into the defeat boundary.

#include <gtest/gtest.h>

#include <fstream>

#include "sim/simulator.h"

namespace {

TEST(FirstFightScenario, DefendedRowsHoldAndTheUndefendedOneIsLost) {
    std::ifstream in(std::string(GREENHOLD_FIXTURES) + "/scenarios/first_fight_wave.json");
    ASSERT_TRUE(in);
    std::string error;
    const auto scenario = game::Scenario::parse(nlohmann::json::parse(in), error);
    ASSERT_TRUE(scenario) << error;
    const auto report = game::Simulator::run(*scenario, GREENHOLD_DATA_DIR, error);
    ASSERT_TRUE(report) << error;

    EXPECT_EQ((*report)["outcome"], "lost");
    int plants = 0, hits = 0;
    for (const auto& u : (*report)["units"]) {
        const std::string kind = u["template"];
        const auto& record = u["components"]["Data_单位主属性"];
        const int row = record["判断_行"];
        if (kind == "豌豆射手" || kind == "豌豆战士") {
            ++plants;
            EXPECT_TRUE(u["alive"].get<bool>()) << kind << " in row " << row;
        } else if (row == 5) {
            EXPECT_TRUE(u["alive"].get<bool>());
            EXPECT_LT(u["position"][0].get<float>(), -9);  // at the defeat boundary
        } else {
            EXPECT_FALSE(u["alive"].get<bool>()) << kind << " in row " << row << " got through";
        }
    }
    EXPECT_EQ(plants, 16);
    for (const auto& e : (*report)["events"])
        if (e["type"] == "damage") ++hits;
    EXPECT_GT(hits, 100);
}

}  // namespace
