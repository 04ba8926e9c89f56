// The three skill cards as the simulator reports them, each used from the
// battle bar on a cell: sim/examples/watering_can.json, rake.json and
// blossom_barrage.json.

#include <gtest/gtest.h>

#include "example_report.h"

using nlohmann::json;

namespace {

// The unit record of the first unit of the template in a list of units.
const json* recordOf(const json& units, const std::string& templ) {
    for (const auto& u : units)
        if (u["template"] == templ) return &u["components"]["Data_单位主属性"];
    return nullptr;
}

int idOf(const json& r, const std::string& templ) {
    for (const auto& u : r["units"])
        if (u["template"] == templ) return u["id"].get<int>();
    return 0;
}

int created(const json& r, const std::string& templ) {
    int n = 0;
    for (const auto& e : r["events"]) n += e["type"] == "created" && e["template"] == templ;
    return n;
}

}  // namespace

TEST(SkillExamples, TheWateringCanHealsADamagedPlant15ASecondFor30SecondsAndDoublesItsGrowth) {
    const json r = runExample("watering_can.json");
    ASSERT_TRUE(r.contains("snapshots"));
    std::map<int, json> at;
    for (const auto& s : r["snapshots"]) at[static_cast<int>(s["t"].get<double>() + 0.5)] = *recordOf(s["units"], "豌豆射手");
    // 5 s apart, 75 more each time while the status lasts.
    for (int t = 10; t <= 30; t += 5) EXPECT_NEAR(at[t]["抗性_生命值"].get<float>() - at[t - 5]["抗性_生命值"].get<float>(), 75, 0.5f) << t;
    EXPECT_FLOAT_EQ(at[20]["状态_成长速度"].get<float>(), 2);
    EXPECT_FLOAT_EQ(at[35]["状态_成长速度"].get<float>(), 1);
    // A heal of 15 each whole second of the status: 29 or 30 of them, as the seconds fall.
    EXPECT_NEAR(recordOf(r["units"], "豌豆射手")->at("抗性_生命值").get<float>(), 100 + 30 * 15, 15);
    EXPECT_EQ(created(r, "水壶"), 1);
    EXPECT_EQ(created(r, "水壶效果"), 1);
    EXPECT_FLOAT_EQ(r["purse"]["属性_阳光"].get<float>(), 75);
}

TEST(SkillExamples, TheRakeStrikesAZombieOnceAndStunsItForFourSeconds) {
    const json r = runExample("rake.json");
    ASSERT_TRUE(r.contains("events"));
    const int zombie = idOf(r, "普通僵尸");
    int blows = 0;
    for (const auto& e : r["events"])
        if (e["type"] == "damage") {
            ++blows;
            EXPECT_EQ(e["target"].get<int>(), zombie);
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 200);
            EXPECT_EQ(e["伤害类型_属性类型"].get<int>(), 0);  // physical
            EXPECT_EQ(e["伤害类型_弹药类型"].get<int>(), 0);  // melee
        }
    EXPECT_EQ(blows, 1);
    int stunnedSnapshots = 0;
    for (const auto& s : r["snapshots"]) {
        const json& z = *recordOf(s["units"], "普通僵尸");
        if (z["状态_晕厥"].get<float>() > 0) {
            ++stunnedSnapshots;
            EXPECT_EQ(z["动画_当前动画"], "yj");
        }
    }
    EXPECT_EQ(stunnedSnapshots, 4);  // at 2, 3, 4 and 5 s: struck at 1.2 s, up again after 5.2 s
    EXPECT_FLOAT_EQ(recordOf(r["units"], "普通僵尸")->at("抗性_生命值").get<float>(), 800);
}

TEST(SkillExamples, ABarrageBesideTwoFlowersFiresThreePetalsAtTheToughestZombieInReach) {
    const json r = runExample("blossom_barrage.json");
    ASSERT_TRUE(r.contains("events"));
    int tough = 0;
    for (const auto& u : r["units"])
        if (u["template"] == "普通僵尸" && u["components"]["Data_单位主属性"]["抗性_生命值_上限"].get<float>() == 1000) tough = u["id"].get<int>();
    EXPECT_EQ(created(r, "繁花轰击子弹"), 3);
    std::vector<double> times;
    for (const auto& e : r["events"])
        if (e["type"] == "damage") {
            EXPECT_EQ(e["target"].get<int>(), tough);
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 40);
            EXPECT_EQ(e["伤害类型_属性类型"].get<int>(), 1);  // magic
            times.push_back(e["t"].get<double>());
        }
    ASSERT_EQ(times.size(), 3u);
    // One petal every 2 ÷ 3 seconds.
    EXPECT_NEAR(times[1] - times[0], 2.0 / 3, 0.05);
    EXPECT_NEAR(times[2] - times[1], 2.0 / 3, 0.05);
}
