// The producer and wall plants as the simulator reports them
// (sim/examples/sunflower.json, twin_flower.json, nut_wall.json).

#include <gtest/gtest.h>

#include <vector>

#include "example_report.h"

using nlohmann::json;

namespace {

std::vector<float> soundTimes(const json& report, const std::string& clip) {
    std::vector<float> t;
    for (const json& e : report["events"])
        if (e["type"] == "sound" && e["clip"] == clip) t.push_back(e["t"].get<float>());
    return t;
}

}  // namespace

TEST(ProducerPlantsScenario, ASunflowerMakesThreeSunsAMinuteThatCollectThemselvesIntoThePurse) {
    const json r = runExample("sunflower.json");
    ASSERT_TRUE(r.contains("events"));
    const std::vector<float> made = soundTimes(r, "生产阳光");
    const std::vector<float> collected = soundTimes(r, "拾取");
    // The first after the 6 s its timer lacks at planting, then one every 24 s
    // and the spell's swing; nobody touches the sky sun, so the purse holds
    // only the flower's.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0], 6.5f, 0.5f);
    for (size_t i = 1; i < made.size(); ++i) EXPECT_NEAR(made[i] - made[i - 1], 24.5f, 0.3f);
    ASSERT_EQ(collected.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_GT(collected[i], made[i]);
        EXPECT_LT(collected[i], made[i] + 2);
    }
    EXPECT_EQ(r["purse"]["属性_阳光"].get<float>(), 75);
}

namespace {

// The twin flower's or the wall's record and behaviour in each snapshot while it stands.
std::vector<json> unitOverTime(const json& report, const std::string& tmpl) {
    std::vector<json> out;
    for (const json& s : report["snapshots"])
        for (const json& u : s["units"])
            if (u["template"] == tmpl) out.push_back(u["components"]);
    return out;
}

bool destroyed(const json& report, const std::string& tmpl) {
    for (const json& u : report["units"])
        if (u["template"] == tmpl) return !u["alive"].get<bool>();
    return false;
}

}  // namespace

TEST(ProducerPlantsScenario, ABittenTwinFlowerLivesOnceMoreAtOneHealthThenDies) {
    const json r = runExample("twin_flower.json");
    const std::vector<json> life = unitOverTime(r, "双生花");
    ASSERT_FALSE(life.empty());
    int revivals = 0;
    bool before = false;
    for (const json& c : life) {
        const json& rec = c["Data_单位主属性"];
        const bool revived = c["AI_双生花"]["状态_复活"].get<bool>();
        // Never seen dead in its first life: the second starts where the bite lands.
        if (!revived) {
            EXPECT_GT(rec["抗性_生命值"].get<float>(), 0);
        }
        if (revived && !before) {
            ++revivals;
            EXPECT_EQ(rec["抗性_生命值"].get<float>(), 1);
            EXPECT_EQ(rec["标签_计数"].get<int>(), 1);
            EXPECT_EQ(rec["抗性_生命值_上限"].get<float>(), 300);
        }
        before = revived;
    }
    EXPECT_EQ(revivals, 1);
    EXPECT_TRUE(before);
    EXPECT_EQ(soundTimes(r, "双生花复活").size(), 1u);
    EXPECT_TRUE(destroyed(r, "双生花"));
}

TEST(ProducerPlantsScenario, ANutWallWearsThroughItsThreeStagesUnderBites) {
    const json r = runExample("nut_wall.json");
    const std::vector<json> life = unitOverTime(r, "坚果墙");
    ASSERT_FALSE(life.empty());
    std::vector<int> stages;
    for (const json& c : life) {
        const json& rec = c["Data_单位主属性"];
        const float h = rec["抗性_生命值"].get<float>(), m = rec["抗性_生命值_上限"].get<float>();
        const int stage = rec["抗性_生命值_状态"].get<int>();
        EXPECT_EQ(stage, h > 0.66f * m ? 1 : h > 0.33f * m ? 2
                                                           : 3)
            << h;
        if (stages.empty() || stages.back() != stage) stages.push_back(stage);
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(destroyed(r, "坚果墙"));
    // The strong bites shake it, and each shake thunks.
    EXPECT_GE(soundTimes(r, "坚果受击1").size() + soundTimes(r, "坚果受击2").size(), 4u);
}
