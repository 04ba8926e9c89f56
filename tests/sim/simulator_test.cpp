// What the simulator's report shows, and that it survives what the game does
// within one frame.

#include <gtest/gtest.h>

#include <set>

#include "sim/scenario.h"
#include "sim/simulator.h"

using game::Scenario;
using nlohmann::json;

namespace {

json simulate(const char* doc) {
    std::string error;
    auto s = Scenario::parse(json::parse(doc), error);
    EXPECT_TRUE(s) << error;
    if (!s) return nullptr;
    auto report = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    EXPECT_TRUE(report) << error;
    return report ? *report : json(nullptr);
}

}  // namespace

// Three shooters passing four levels in one frame play twelve upgrade sounds;
// those over the cap are created and destroyed in that same frame.
TEST(Simulator, ObjectsCreatedAndDestroyedInOneFrameAreNotReadAfterTheyAreFreed) {
    const json report = simulate(R"({"scene": "战斗", "seconds": 0.5, "battle": {"spawner": false}, "place": [
        {"template": "豌豆射手", "cell": [1, 1], "fields": {"Data_单位主属性": {"经验_经验值": 1500}}},
        {"template": "豌豆射手", "cell": [2, 1], "fields": {"Data_单位主属性": {"经验_经验值": 1500}}},
        {"template": "豌豆射手", "cell": [3, 1], "fields": {"Data_单位主属性": {"经验_经验值": 1500}}}]})");
    ASSERT_TRUE(report.is_object());
    for (const auto& u : report["units"]) EXPECT_EQ(u["components"]["Data_单位主属性"]["经验_等级"], 4.0);
    std::set<int> created, destroyedAtOnce;
    int upgrades = 0;
    for (const auto& e : report["events"]) {
        if (e["type"] == "sound" && e["clip"] == "升级") ++upgrades;
        if (e["type"] == "created") {
            EXPECT_TRUE(created.insert(e["id"].get<int>()).second) << e;
        }
        if (e["type"] == "destroyed" && !created.count(e["id"].get<int>())) destroyedAtOnce.insert(e["id"].get<int>());
    }
    EXPECT_EQ(upgrades, 12);
    // Sounds over the cap never make the news as created.
    EXPECT_FALSE(destroyedAtOnce.empty());
}

// A unit's behaviour turns it after its heading every frame, so `facing` sets
// the heading: a shooter turned left hits a zombie on its left.
TEST(Simulator, FacingTurnsAUnitWithABehaviour) {
    const json report = simulate(R"({"scene": "战斗", "seconds": 4, "battle": {"spawner": false, "start": true}, "place": [
        {"template": "豌豆射手", "cell": [1, 6], "facing": -1},
        {"template": "普通僵尸", "cell": [1, 2], "facing": 1, "fields": {"Data_单位主属性": {"移动_移动速度": 0}}}]})");
    ASSERT_TRUE(report.is_object());
    const json& units = report["units"];
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["components"]["Data_单位主属性"]["移动_前进方向"], -1.0);
    EXPECT_EQ(units[1]["components"]["Data_单位主属性"]["移动_前进方向"], 1.0);
    int hits = 0;
    for (const auto& e : report["events"])
        if (e["type"] == "damage" && e["target"] == units[1]["id"]) ++hits;
    EXPECT_GT(hits, 0);
}

TEST(Simulator, ScenariosBeyondItsLimitsAreRefusedUpFront) {
    json pile = json::parse(R"({"scene": "战斗", "place": []})");
    for (int i = 0; i < 1001; ++i) pile["place"].push_back({{"template", "普通僵尸"}, {"x", 2}, {"y", 0.5}});
    const std::pair<json, const char*> cases[] = {
        {json::parse(R"({"scene": "战斗", "snapshots": 0.01})"), "'snapshots': at least one frame"},
        {pile, "'place': at most 1000 units (this has 1001)"},
    };
    for (const auto& [doc, message] : cases) {
        std::string error;
        auto s = Scenario::parse(doc, error);
        ASSERT_TRUE(s) << error;
        EXPECT_FALSE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
