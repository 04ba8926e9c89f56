// Forty shooters hold five rows against 300 zombies of every kind in fifteen
// waves (sim/examples/crowded_board.json): hundreds of objects are created and
// destroyed in the same frames, which the sanitizer build runs too.

#include <gtest/gtest.h>

#include <fstream>

#include "sim/scenario.h"
#include "sim/simulator.h"

using game::Scenario;
using nlohmann::json;

TEST(CrowdedScenario, FortyShootersHoldAgainstThreeHundredZombies) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../sim/examples/crowded_board.json");
    ASSERT_TRUE(in);
    std::string error;
    auto s = Scenario::parse(json::parse(in), error);
    ASSERT_TRUE(s) << error;
    auto report = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["outcome"], "none");
    int zombies = 0, zombiesAlive = 0, plants = 0, plantsAlive = 0;
    for (const auto& u : (*report)["units"]) {
        const bool zombie = u["components"]["Data_单位主属性"]["判断_阵营"] == 2;
        (zombie ? zombies : plants) += 1;
        (zombie ? zombiesAlive : plantsAlive) += u["alive"].get<bool>();
    }
    EXPECT_EQ(zombies, 300);
    EXPECT_EQ(zombiesAlive, 0);
    EXPECT_EQ(plants, 40);
    EXPECT_GE(plantsAlive, 35);
}
