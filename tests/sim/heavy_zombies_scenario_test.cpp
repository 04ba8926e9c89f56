// The gardener, giant and tennis zombies as the simulator reports them
// (sim/examples/gardener_zombie.json, giant_zombie.json, tennis_zombie.json).

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "example_report.h"

using nlohmann::json;

namespace {

float recordField(const json& unit, const char* field) {
    return unit["components"]["Data_单位主属性"][field].get<float>();
}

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
