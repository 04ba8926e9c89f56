// Forty shooters hold five rows against 300 zombies of every kind in fifteen
// waves (sim/examples/crowded_board.json): hundreds of objects are created and
// destroyed in the same frames, which the sanitizer build runs too.

#include <gtest/gtest.h>

#include "example_report.h"

using nlohmann::json;

TEST(CrowdedScenario, FortyShootersHoldAgainstThreeHundredZombies) {
    const json report = runExample("crowded_board.json");
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["outcome"], "none");
    int zombies = 0, zombiesAlive = 0, plants = 0, plantsAlive = 0;
    for (const auto& u : report["units"]) {
        const bool zombie = u["components"]["Data_单位主属性"]["判断_阵营"] == 2;
        (zombie ? zombies : plants) += 1;
        (zombie ? zombiesAlive : plantsAlive) += u["alive"].get<bool>();
    }
    EXPECT_EQ(zombies, 300);
    EXPECT_EQ(zombiesAlive, 0);
    EXPECT_EQ(plants, 40);
    EXPECT_GE(plantsAlive, 35);
}
