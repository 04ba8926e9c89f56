// The gardener, giant and tennis zombies as the simulator reports them
// (sim/examples/gardener_zombie.json, giant_zombie.json, tennis_zombie.json).

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "example_report.h"

using nlohmann::json;

namespace {

// The snapshot units of a template, in snapshot order.
std::vector<json> unitsIn(const json& snapshot, const std::string& tmpl) {
    std::vector<json> out;
    for (const auto& u : snapshot["units"])
        if (u["template"] == tmpl) out.push_back(u);
    return out;
}

}  // namespace

TEST(HeavyZombiesScenario, TheGardenerPoisonsEveryPlantOfItsRowAndNoneOfTheNext) {
    const json r = runExample("gardener_zombie.json");
    ASSERT_TRUE(r.contains("snapshots"));
    // Health of each plant (by id) when first poisoned, and five seconds on.
    std::map<int, float> poisonedAt, firstHealth;
    std::map<int, std::vector<std::pair<double, float>>> health;
    for (const json& s : r["snapshots"])
        for (const json& u : unitsIn(s, "豌豆射手")) {
            const int id = u["id"].get<int>();
            health[id].push_back({s["t"].get<double>(), recordField(u, "抗性_生命值")});
            if (recordField(u, "状态_中毒_除草剂") > 0 && !poisonedAt.count(id)) poisonedAt[id] = s["t"].get<float>();
        }
    int row2 = 0, poisoned = 0;
    for (const json& u : r["units"]) {
        if (u["template"] != "豌豆射手") continue;
        const int id = u["id"].get<int>();
        const bool inRow2 = recordField(u, "判断_行") == 2;
        row2 += inRow2;
        EXPECT_EQ(poisonedAt.count(id) == 1, inRow2) << "plant " << id;
        if (!poisonedAt.count(id)) continue;
        ++poisoned;
        // 20 health a second while the herbicide lasts, with no zombie biting.
        float before = 0, after = 0;
        for (const auto& [t, h] : health[id]) {
            if (t <= poisonedAt[id]) before = h;
            if (t <= poisonedAt[id] + 5) after = h;
        }
        EXPECT_NEAR(before - after, 100, 20.5f) << "plant " << id;
    }
    EXPECT_EQ(row2, 2);
    EXPECT_EQ(poisoned, 2);
    // Sprays, not bites: the gardener never sends damage.
    int gardener = 0;
    for (const json& u : r["units"])
        if (u["template"] == "园丁僵尸") gardener = u["id"].get<int>();
    for (const json& e : r["events"])
        if (e["type"] == "damage") {
            EXPECT_NE(e["attacker"].get<int>(), gardener);
        }
}

TEST(HeavyZombiesScenario, TheGiantSplashesFourAtMostAndRoarsOnceAtHalfHealth) {
    const json r = runExample("giant_zombie.json");
    ASSERT_TRUE(r.contains("snapshots"));
    int giant = 0, farRow = 0;
    std::map<int, int> rowOf;
    for (const json& u : r["units"]) {
        if (u["template"] == "巨人僵尸") giant = u["id"].get<int>();
        rowOf[u["id"].get<int>()] = static_cast<int>(recordField(u, "判断_行"));
        if (u["template"] == "豌豆射手" && recordField(u, "判断_行") == 4) farRow = u["id"].get<int>();
    }
    int roars = 0, roarHits = 0, blows = 0;
    std::map<double, std::vector<float>> strikes;  // by time: the damage of each hit of a blow
    std::vector<float> shakes;
    for (const json& e : r["events"]) {
        if (e["type"] == "sound" && e["clip"] == "巨吼1") ++roars;
        if (e["type"] == "shake") shakes.push_back(e["amplitude"].get<float>());
        if (e["type"] != "damage" || e["attacker"].get<int>() != giant) continue;
        const int target = e["target"].get<int>();
        EXPECT_NE(target, farRow);  // two rows off: out of the roar and the blows
        EXPECT_LE(std::abs(rowOf[target] - 2), 1);
        if (e["伤害类型_弹药类型"] == 4) {
            ++roarHits;
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 0);  // a push, no harm
        } else {
            strikes[e["t"].get<double>()].push_back(e["伤害值"].get<float>());
        }
    }
    EXPECT_EQ(roars, 1);
    EXPECT_EQ(roarHits, 8);  // six in its row, one in each neighbouring row
    for (const auto& [t, hits] : strikes) {
        ++blows;
        ASSERT_EQ(hits.size(), 5u) << "blow at " << t;  // the target and four splashed
        EXPECT_FLOAT_EQ(hits[0], 150);
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_FLOAT_EQ(hits[i], 75);
    }
    EXPECT_GE(blows, 2);
    // Footfalls shake lightly; the roar and every blow shake hard.
    int light = 0, hard = 0;
    for (float a : shakes) {
        light += a == 0.075f;
        hard += a == 0.2f;
    }
    EXPECT_GE(light, 2);
    EXPECT_EQ(hard, roars + blows);
    // Stunned and enraged after the roar; the far row's plant is never stunned.
    bool stunnedNeighbours = false, enraged = false;
    for (const json& s : r["snapshots"])
        for (const json& u : s["units"]) {
            const int id = u["id"].get<int>();
            if (id == farRow) {
                EXPECT_FLOAT_EQ(recordField(u, "状态_晕厥"), 0);
            }
            if (id != farRow && rowOf[id] != 2 && recordField(u, "状态_晕厥") > 4) stunnedNeighbours = true;
            if (id == giant && recordField(u, "状态_巨人狂暴") > 0) enraged = true;
        }
    EXPECT_TRUE(stunnedNeighbours);
    EXPECT_TRUE(enraged);
}

TEST(HeavyZombiesScenario, TheTennisZombieServesOneBallFromRangeThenWalksUpAndBites) {
    const json r = runExample("tennis_zombie.json");
    ASSERT_TRUE(r.contains("events"));
    std::map<int, std::string> made;
    int balls = 0, ballHits = 0, bites = 0;
    double served = -1, firstBite = -1;
    for (const json& e : r["events"]) {
        if (e["type"] == "created") {
            made[e["id"].get<int>()] = e["template"].get<std::string>();
            if (e["template"] == "网球") {
                ++balls;
                served = e["t"].get<double>();
            }
        }
        if (e["type"] != "damage") continue;
        const std::string by = made[e["attacker"].get<int>()];
        if (by == "网球") {
            ++ballHits;
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 100);  // five bites' worth
            EXPECT_FLOAT_EQ(e["力度"].get<float>(), 100);    // ten times its force
            EXPECT_EQ(e["伤害类型_弹药类型"], 1);
        }
        if (by == "网球僵尸") {
            ++bites;
            if (firstBite < 0) firstBite = e["t"].get<double>();
            EXPECT_EQ(e["伤害类型_弹药类型"], 0);
        }
    }
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(ballHits, 1);
    EXPECT_GE(bites, 1);
    EXPECT_GT(firstBite, served + 10);  // it walked the six sizes first
    // Served from range: the plant was far beyond its bite when the ball left.
    for (const json& s : r["snapshots"]) {
        if (s["t"].get<double>() + 0.5 < served || s["t"].get<double>() > served) continue;
        const auto zombie = unitsIn(s, "网球僵尸"), plant = unitsIn(s, "豌豆射手");
        ASSERT_EQ(zombie.size(), 1u);
        ASSERT_EQ(plant.size(), 1u);
        EXPECT_GT(zombie[0]["position"][0].get<float>() - plant[0]["position"][0].get<float>(), 5.5f);
    }
    for (const json& u : r["units"])
        if (u["template"] == "网球僵尸") {
            EXPECT_FALSE(u["components"]["AI_网球僵尸"]["技能_技能充能"].get<bool>());
        }
}
