// The scripted defender plays through the real widgets: it taps its cards on
// the card-choice screen and the start button, then a slot and a cell for
// each plant (the card pays and cools down), and collects pickups with the
// pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/scenario.h"
#include "sim/simulator.h"

using nlohmann::json;

namespace {

// A battle without the timetable unless the document brings its own.
json run(json doc) {
    doc["scene"] = "战斗";
    if (!doc.contains("battle")) doc["battle"] = json::object();
    if (!doc["battle"].contains("spawner")) doc["battle"]["spawner"] = false;
    std::string error;
    auto s = game::Scenario::parse(doc, error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    auto r = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    EXPECT_TRUE(r) << error;
    return r ? *r : json{};
}

std::vector<json> unitsOf(const json& report, const std::string& tmpl) {
    std::vector<json> out;
    for (const json& u : report["units"])
        if (u["template"] == tmpl) out.push_back(u);
    return out;
}

std::vector<double> createdAt(const json& report, const std::string& tmpl) {
    std::vector<double> out;
    for (const json& e : report["events"])
        if (e["type"] == "created" && e["template"] == tmpl) out.push_back(e["t"].get<double>());
    return out;
}

}  // namespace

// The sunflower's card and the wall's are on the catalogue's second page, the
// shooter's on the first: it turns the pages. Then the cards pay for the plants.
TEST(ScriptedDefender, CarriesItsCardsAndPlantsOnTheTappedCellsThroughThem) {
    const json r = run({{"seconds", 3}, {"battle", {{"sun", 150}}}, {"defender", true}});
    ASSERT_TRUE(r.contains("defender"));
    EXPECT_EQ(r["defender"]["carried"], (json{"向日葵", "豌豆射手", "坚果墙", "土豆地雷", "竹笋炮手", "坚果壳", "水壶", "钉耙"}));
    // A sunflower on row 1's first cell, a shooter on its second, where the
    // cards put their units: 0.3 below the cell's centre.
    const std::vector<json> flowers = unitsOf(r, "向日葵"), shooters = unitsOf(r, "豌豆射手");
    ASSERT_EQ(flowers.size(), 1u);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_NEAR(flowers[0]["position"][0].get<float>(), -7.6f, 1e-3);
    EXPECT_NEAR(flowers[0]["position"][1].get<float>(), 2.3f, 1e-3);
    EXPECT_NEAR(shooters[0]["position"][0].get<float>(), -5.95f, 1e-3);
    EXPECT_NEAR(shooters[0]["position"][1].get<float>(), 2.3f, 1e-3);
    EXPECT_EQ(r["purse"]["属性_阳光"].get<int>(), 0);  // 150 less 50 and 100
    EXPECT_EQ(r["defender"]["planted"], 2);
}

// Plenty of sun: the second sunflower waits for the card's 7.5 s cooldown.
TEST(ScriptedDefender, WaitsForTheCardsCooldown) {
    const json r = run({{"seconds", 12}, {"battle", {{"sun", 2000}}}, {"defender", true}});
    const std::vector<double> at = createdAt(r, "向日葵");
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[1] - at[0], 7.5 - 1e-6);
    EXPECT_LT(at[1] - at[0], 7.6);
}

// Nothing to buy with nothing in the purse: the sky's first sun, falling at
// 6 s, is collected with the pointer once it is on the screen.
TEST(ScriptedDefender, CollectsASunWithThePointer) {
    const json r = run({{"seconds", 10}, {"battle", {{"sun", 0}}}, {"defender", true}});
    EXPECT_EQ(r["purse"]["属性_阳光"].get<int>(), 25);
    EXPECT_EQ(r["defender"]["planted"], 0);
}

// A bucket zombie coming down row 3: a shooter for the row, and a mine in
// front of the walls' column while the zombie is still far enough off to arm.
TEST(ScriptedDefender, AnswersAHeavyZombieWithAShooterAndAMine) {
    const json r = run({{"seconds", 4},
                        {"battle", {{"sun", 600}}},
                        {"place", {{{"at", 0}, {"template", "铁桶僵尸"}, {"x", 10.5}, {"y", -1.3}, {"camp", 2}, {"facing", -1}}}},
                        {"defender", true}});
    const std::vector<json> mines = unitsOf(r, "土豆地雷"), shooters = unitsOf(r, "豌豆射手");
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_NEAR(mines[0]["position"][0].get<float>(), 3.95f, 1e-3);
    EXPECT_NEAR(mines[0]["position"][1].get<float>(), -1.3f, 1e-3);
    ASSERT_FALSE(shooters.empty());
    EXPECT_NEAR(shooters[0]["position"][1].get<float>(), -1.3f, 1e-3);
}

TEST(ScriptedDefender, WithoutTheEconomyItCarriesAndPlantsShootersOnly) {
    const json r = run({{"seconds", 20}, {"battle", {{"sun", 1000}}}, {"defender", {{"economy", false}}}});
    EXPECT_EQ(r["defender"]["carried"], (json{"豌豆射手"}));
    EXPECT_EQ(r["defender"]["by_kind"], (json{{"豌豆射手", r["defender"]["planted"]}}));
    EXPECT_GE(r["defender"]["planted"].get<int>(), 3);
    EXPECT_TRUE(unitsOf(r, "向日葵").empty());
}

TEST(ScriptedDefender, RefusesOptionsItDoesNotKnow) {
    std::string error;
    EXPECT_FALSE(game::Scenario::parse({{"scene", "战斗"}, {"defender", {{"plant", "豌豆射手"}}}}, error));
    EXPECT_NE(error.find("plant"), std::string::npos) << error;
}
