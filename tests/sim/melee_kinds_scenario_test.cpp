// The sapling, the boxing cabbage and the sword bamboo as the simulator
// reports them (sim/examples/sapling.json, boxing_cabbage.json,
// sword_bamboo.json).

#include <gtest/gtest.h>

#include <vector>

#include "example_report.h"

using nlohmann::json;

namespace {

// Times of the events of one type whose key holds the value.
std::vector<double> timesOf(const json& r, const char* type, const char* key, const char* value) {
    std::vector<double> out;
    for (const json& e : r["events"])
        if (e["type"] == type && e.value(key, "") == value) out.push_back(e["t"].get<double>());
    return out;
}

}  // namespace

TEST(MeleeKindsScenario, TheSaplingGrowsTwiceThenItsChlorophyllReachesThePurse) {
    const json r = runExample("sapling.json");
    ASSERT_TRUE(r.contains("events"));
    int stage = 0;
    double grown = -1;
    for (const json& s : r["snapshots"])
        for (const json& u : s["units"])
            if (u["template"] == "树苗") {
                const int now = u["components"]["AI_树苗"]["状态_成长阶段"].get<int>();
                EXPECT_GE(now, stage) << "at " << s["t"];
                if (now == 2 && grown < 0) grown = s["t"].get<double>();
                stage = now;
            }
    EXPECT_EQ(stage, 2);
    // Growths every 10 s of growth time, each a 1.4-1.6 s animation.
    const auto growths = timesOf(r, "sound", "clip", "成长1").size() + timesOf(r, "sound", "clip", "成长2").size();
    EXPECT_EQ(growths, 2u);
    const auto made = timesOf(r, "created", "template", "叶绿素");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_GT(made[0], 20);
    EXPECT_LE(made[0], grown + 10) << "the first comes soon after the sapling is grown";
    EXPECT_NEAR(made[1] - made[0], 18.5, 1.0) << "then one per skill interval and spell animation";
    // Produced pickups land and are collected by themselves.
    EXPECT_EQ(r["purse"]["属性_叶绿素"].get<double>(), 50);
}
