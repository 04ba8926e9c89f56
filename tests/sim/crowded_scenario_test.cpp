// Forty shooters hold five rows against 300 zombies in fifteen waves
// (sim/examples/crowded_board.json), and forty plants of every kind against
// zombies of every kind (sim/examples/crowded_every_kind.json): hundreds of
// objects are created and destroyed in the same frames, which the sanitizer
// build runs too.

#include <gtest/gtest.h>

#include <set>
#include <string>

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

TEST(CrowdedScenario, PlantsOfEveryKindHoldAgainstZombiesOfEveryKind) {
    const json report = runExample("crowded_every_kind.json");
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["outcome"], "none");
    std::set<std::string> kinds;
    int zombies = 0, zombiesAlive = 0, plantsAlive = 0;
    for (const auto& u : report["units"]) {
        kinds.insert(u["template"].get<std::string>());
        const bool zombie = u["components"]["Data_单位主属性"]["判断_阵营"] == 2;
        zombies += zombie;
        (zombie ? zombiesAlive : plantsAlive) += u["alive"].get<bool>();
    }
    const std::set<std::string> every{"豌豆射手", "豌豆战士", "向日葵", "坚果墙", "土豆地雷", "卷心菜投手", "西瓜投手", "树苗", "拳击白菜", "剑竹", "竹笋炮手", "繁花守卫", "双生花",
                                      "普通僵尸", "路障僵尸", "旗帜僵尸", "读报僵尸", "铁桶僵尸", "橄榄球僵尸", "园丁僵尸", "网球僵尸", "巨人僵尸"};
    for (const std::string& k : every) EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_EQ(zombies, 183);
    EXPECT_EQ(zombiesAlive, 0);
    EXPECT_GE(plantsAlive, 30);
}
