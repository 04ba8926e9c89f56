// The plant kinds' simulator examples on the game's data
// (sim/examples/bamboo_gunner.json, blossom_guard.json).

#include <gtest/gtest.h>

#include <set>

#include "example_report.h"

using nlohmann::json;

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

TEST(PlantKindsScenario, AGuardBetweenTwoFlowersSendsItsPetalsAtTheBucketAndBurstsOnceWhenBittenCharged) {
    const json r = runExample("blossom_guard.json");
    ASSERT_TRUE(r.contains("events"));
    const auto made = templatesById(r);
    const json* guard = nullptr;
    for (const json& u : r["units"])
        if (u["template"] == "繁花守卫") guard = &u;
    ASSERT_NE(guard, nullptr);
    const json& record = (*guard)["components"]["Data_单位主属性"];
    // The flowers above and below: level 2, +20% on every petal.
    EXPECT_EQ(record["状态_Buff_繁花守卫"], 2);
    int petalHits = 0, bites = 0;
    std::set<int> burstFrames;
    std::set<std::string> burst;
    for (const json& e : r["events"]) {
        if (e["type"] != "damage") continue;
        const std::string from = made.at(e["attacker"].get<int>()), to = made.at(e["target"].get<int>());
        if (from == "守卫花瓣") {
            ++petalHits;
            EXPECT_EQ(to, "铁桶僵尸");  // the toughest in reach, though farther than the plain one
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), 18 * 1.2f);
        } else if (from == "繁花守卫") {
            burstFrames.insert(e["frame"].get<int>());
            burst.insert(to);
            EXPECT_FLOAT_EQ(e["击退"].get<float>(), 200);
        } else if (to == "繁花守卫") {
            ++bites;
        }
    }
    EXPECT_GE(petalHits, 3);
    // The first bite reached a charged guard: absorbed, and one burst threw both zombies back.
    ASSERT_GE(bites, 2);
    EXPECT_EQ(burstFrames.size(), 1u);
    EXPECT_EQ(burst, (std::set<std::string>{"普通僵尸", "铁桶僵尸"}));
    EXPECT_EQ(record["抗性_生命值"].get<float>(), record["抗性_生命值_上限"].get<float>() - 30 * static_cast<float>(bites - 1));
}
