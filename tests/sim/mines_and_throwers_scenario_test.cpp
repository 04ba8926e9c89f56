// The potato mine and the two throwers as the simulator reports them
// (sim/examples/potato_mine.json, cabbage_thrower.json, melon_thrower.json).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "example_report.h"

using nlohmann::json;

namespace {

// Unit ids by template, in creation order.
std::map<std::string, std::vector<int>> idsByTemplate(const json& report) {
    std::map<std::string, std::vector<int>> ids;
    for (const json& u : report["snapshots"][0]["units"]) ids[u["template"].get<std::string>()].push_back(u["id"].get<int>());
    return ids;
}

std::vector<json> damageTo(const json& report, int target) {
    std::vector<json> out;
    for (const json& e : report["events"])
        if (e["type"] == "damage" && e["target"] == target) out.push_back(e);
    return out;
}

const json* unitIn(const json& units, int id) {
    for (const json& u : units)
        if (u["id"] == id) return &u;
    return nullptr;
}

}  // namespace

// Row 2 holds the mine, a plain and a bucket zombie; rows 1 and 3 a cone
// zombie each, row 4 a plain zombie two rows away.
TEST(MinesAndThrowersScenario, TheMineArmsWaitsAndBlowsUpItsRowAndStunsTheNeighbours) {
    const json r = runExample("potato_mine.json");
    ASSERT_TRUE(r.contains("snapshots"));
    auto ids = idsByTemplate(r);
    ASSERT_EQ(ids["土豆地雷"].size(), 1u);
    const int mine = ids["土豆地雷"][0];
    float risen = -1, blast = -1;
    for (const json& s : r["snapshots"]) {
        const json* m = unitIn(s["units"], mine);
        ASSERT_NE(m, nullptr);
        const std::string st = (*m)["components"]["Data_单位主属性"]["动画_当前动画"];
        if (st == "ct" && risen < 0) risen = s["t"];
        if (!(*m)["alive"].get<bool>() && blast < 0) blast = s["t"];
    }
    // Armed after its 14 s, and it waited for the zombies to come.
    EXPECT_NEAR(risen, 14, 0.51f);
    EXPECT_GT(blast, risen + 5);
    for (const int z : {ids["普通僵尸"][0], ids["铁桶僵尸"][0]}) {
        const auto d = damageTo(r, z);
        ASSERT_EQ(d.size(), 1u) << z;  // the blast kills, so the wide ring finds it dead
        EXPECT_EQ(d[0]["attacker"], mine);
        EXPECT_FLOAT_EQ(d[0]["伤害值"].get<float>(), 1800);
        EXPECT_EQ((*unitIn(r["units"], z))["alive"], false);
    }
    const json& after = r["snapshots"][static_cast<size_t>(blast * 2) - 1];
    for (const int z : ids["路障僵尸"]) {
        const auto d = damageTo(r, z);
        ASSERT_EQ(d.size(), 1u) << z;
        EXPECT_FLOAT_EQ(d[0]["伤害值"].get<float>(), 270);
        EXPECT_FLOAT_EQ(d[0]["破甲比例"].get<float>(), 0);
        EXPECT_GT((*unitIn(after["units"], z))["components"]["Data_单位主属性"]["状态_晕厥"].get<float>(), 3.4f);
    }
    EXPECT_TRUE(damageTo(r, ids["普通僵尸"][1]).empty());
    int effects = 0;
    for (const json& e : r["events"]) effects += e["type"] == "created" && e["template"] == "土豆爆炸效果";
    EXPECT_EQ(effects, 1);
}
