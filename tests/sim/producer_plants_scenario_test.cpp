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
