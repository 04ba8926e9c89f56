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
