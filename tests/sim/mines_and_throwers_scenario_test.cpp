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

// A stand-in wall (a pea warrior that never shoots) holds two zombies in
// front of the cabbage thrower; the cabbages come down beyond it.
TEST(MinesAndThrowersScenario, CabbagesFlyOverTheWallOntoTheZombiesBeyondIt) {
    const json r = runExample("cabbage_thrower.json");
    ASSERT_TRUE(r.contains("events"));
    const auto kinds = templatesById(r);
    auto ids = idsByTemplate(r);
    const int wall = ids["豌豆战士"][0];
    const float wallX = (*unitIn(r["units"], wall))["position"][0].get<float>();
    int cabbages = 0;
    for (const json& e : r["events"]) {
        if (e["type"] != "damage" || kinds.at(e["attacker"].get<int>()) != "卷心菜") continue;
        ++cabbages;
        EXPECT_NE(e["target"], wall);
        EXPECT_EQ(e["伤害类型_弹药类型"], 2);
        EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 40);
    }
    EXPECT_GE(cabbages, 10);
    // The zombies were stopped at the wall and struck there, beyond it.
    const json* plain = unitIn(r["units"], ids["普通僵尸"][0]);
    EXPECT_FALSE((*plain)["alive"].get<bool>());
    EXPECT_GT((*plain)["position"][0].get<float>(), wallX);
    EXPECT_GT((*unitIn(r["units"], ids["路障僵尸"][0]))["position"][0].get<float>(), wallX);
}

// Zombies in rows 1 to 5 side by side, two of them in the melon's row 3.
TEST(MinesAndThrowersScenario, EachMelonStrikesOneAndSplashesTheRowsBesideIt) {
    const json r = runExample("melon_thrower.json");
    ASSERT_TRUE(r.contains("events"));
    const auto kinds = templatesById(r);
    std::map<int, int> rowOf;
    for (const json& u : r["snapshots"][0]["units"]) rowOf[u["id"].get<int>()] = u["components"]["Data_单位主属性"]["判断_行"].get<int>();
    std::map<int, std::vector<json>> byShell;
    for (const json& e : r["events"])
        if (e["type"] == "damage" && kinds.at(e["attacker"].get<int>()) == "西瓜") byShell[e["attacker"].get<int>()].push_back(e);
    ASSERT_GE(byShell.size(), 3u);
    for (const auto& [shell, hits] : byShell) {
        SCOPED_TRACE(shell);
        ASSERT_EQ(hits.size(), 4u);  // the struck one, its row neighbour, rows 2 and 4
        EXPECT_FLOAT_EQ(hits[0]["伤害值"].get<float>(), 80);
        EXPECT_EQ(rowOf[hits[0]["target"].get<int>()], 3);
        for (size_t i = 1; i < hits.size(); ++i) {
            EXPECT_FLOAT_EQ(hits[i]["伤害值"].get<float>(), 32);
            EXPECT_NE(hits[i]["target"], hits[0]["target"]);
            const int row = rowOf[hits[i]["target"].get<int>()];
            EXPECT_TRUE(row >= 2 && row <= 4) << row;
        }
    }
}
