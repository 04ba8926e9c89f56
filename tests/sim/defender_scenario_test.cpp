// The scripted defender's plan: with the economy a sunflower and a shooter
// per row first, walls further out once those stand, then more shooters;
// without it shooters only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/scenario.h"
#include "sim/simulator.h"

using nlohmann::json;

namespace {

json defend(const json& defender, int seconds) {
    json doc = {{"scene", "战斗"}, {"seed", 3}, {"seconds", seconds}, {"settings", {{"EnemyNum", 3}}}, {"defender", defender}};
    std::string error;
    auto s = game::Scenario::parse(doc, error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    auto r = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    EXPECT_TRUE(r) << error;
    return r ? *r : json{};
}

// Where the units made from a template stood, by x.
std::vector<float> xs(const json& report, const std::string& tmpl) {
    std::vector<float> out;
    for (const json& u : report["units"])
        if (u["template"] == tmpl) out.push_back(u["position"][0].get<float>());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DefenderScenario, WithTheEconomyItPlantsASunflowerAndAShooterPerRowThenWalls) {
    const json r = defend(true, 150);
    ASSERT_TRUE(r.contains("defender"));
    const json& by = r["defender"]["by_kind"];
    EXPECT_EQ(by["向日葵"].get<int>(), 5);
    EXPECT_GE(by["豌豆射手"].get<int>(), 5);
    EXPECT_GE(by["坚果墙"].get<int>(), 1);
    const std::vector<float> flowers = xs(r, "向日葵"), shooters = xs(r, "豌豆射手"), walls = xs(r, "坚果墙");
    ASSERT_FALSE(flowers.empty() || shooters.empty() || walls.empty());
    // Sunflowers beside the boundary, shooters in front of them, walls beyond.
    EXPECT_LT(flowers.back(), shooters.front());
    EXPECT_LT(shooters.back(), walls.front());
    EXPECT_GE(r["purse"]["属性_阳光"].get<float>(), 0);
}

TEST(DefenderScenario, WithoutTheEconomyItPlantsShootersOnly) {
    const json r = defend({{"economy", false}}, 150);
    ASSERT_TRUE(r.contains("defender"));
    EXPECT_EQ(r["defender"]["by_kind"], (json{{"豌豆射手", r["defender"]["planted"]}}));
    EXPECT_TRUE(xs(r, "向日葵").empty());
}
