// The plant kinds' simulator examples on the game's data
// (sim/examples/bamboo_gunner.json, blossom_guard.json).

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "example_report.h"

using nlohmann::json;

namespace {

// Template of every object the report saw created, by id.
std::map<int, std::string> templatesById(const json& r) {
    std::map<int, std::string> out;
    for (const json& e : r["events"])
        if (e["type"] == "created") out[e["id"].get<int>()] = e["template"].get<std::string>();
    return out;
}

}  // namespace

TEST(PlantKindsScenario, TheGunnerPicksTheBucketBehindTwoPlainZombiesAndItsShellsPassThem) {
    const json r = runExample("bamboo_gunner.json");
    ASSERT_TRUE(r.contains("events"));
    const auto made = templatesById(r);
    std::set<std::string> struck;
    int shellHits = 0;
    for (const json& e : r["events"]) {
        if (e["type"] != "damage" || made.at(e["attacker"].get<int>()) != "竹笋炮弹") continue;
        ++shellHits;
        struck.insert(made.at(e["target"].get<int>()));
    }
    // Every shell struck the bucket zombie, none the plain ones standing in front of it.
    EXPECT_GE(shellHits, 3);
    EXPECT_EQ(struck, std::set<std::string>{"铁桶僵尸"});
    for (const json& u : r["units"]) {
        if (u["template"] != "普通僵尸") continue;
        const json& record = u["components"]["Data_单位主属性"];
        EXPECT_EQ(record["抗性_生命值"], record["抗性_生命值_上限"]);
    }
}
