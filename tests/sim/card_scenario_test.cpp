// The simulator's card keys: battle.cards fills the carried slots, "card"
// presses a slot and "tap_cell" taps a cell, all through the pointer.

#include <gtest/gtest.h>

#include <fstream>

#include "sim/scenario.h"
#include "sim/simulator.h"

using game::Scenario;
using nlohmann::json;

// These documents must already fail in Scenario::parse, before any battle is built, and the
// message has to carry the path of the key, including the index of the action.
TEST(CardScenario, BadCardKeysAreRefusedNamingTheKey) {
    // Each document is paired with a fragment of its message. Slots count from 1, so card 0 is
    // refused; a cell takes exactly two numbers, and one action may not both press a card and tap
    // a cell.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scene": "战斗", "actions": [{"card": 0}]})", "'actions[0].card': 0 is not a whole number from 1"},
        {R"({"scene": "战斗", "actions": [{"card": "豌豆射手"}]})", "'actions[0].card': expected a whole number"},
        {R"({"scene": "战斗", "battle": {"cards": [3]}})", "'battle.cards': expected a list of unit names"},
        {R"({"scene": "战斗", "actions": [{"tap_cell": [0, 2]}]})", "'actions[0].tap_cell'"},
        {R"({"scene": "战斗", "actions": [{"tap_cell": [1, 2, 3]}]})", "'actions[0].tap_cell'"},
        {R"({"scene": "战斗", "actions": [{"card": 1, "tap_cell": [1, 1]}]})", "'actions[0]': give one of"},
        {R"({"scene": "战斗", "actions": [{"card": 1, "release": false}]})", "'actions[0].release'"},
    };
    for (const auto& [doc, message] : cases) {
        // A fresh string for each case, so that a message left by an earlier document cannot
        // satisfy the search.
        std::string error;
        EXPECT_FALSE(Scenario::parse(json::parse(doc), error)) << doc;
        EXPECT_NE(error.find(message), std::string::npos) << doc << " -> " << error;
    }
}

// These documents are well formed, so parsing has to succeed and the error may come only from the
// run, where the catalogue, the carried slots and the cells exist to be looked up.
TEST(CardScenario, AnUnknownCardOrSlotIsAnErrorNotACrash) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scene": "战斗", "battle": {"cards": ["没有这张卡"]}})", "no card '没有这张卡'"},
        {R"({"scene": "战斗", "seconds": 1, "actions": [{"card": 9}]})", "no carried slot 9"},
        {R"({"scene": "战斗", "seconds": 1, "actions": [{"tap_cell": [7, 1]}]})", "no cell [7, 1]"},
        {R"({"scene": "引擎测试", "battle": {"cards": ["豌豆射手"]}})", "no card catalogue"},
    };
    for (const auto& [doc, message] : cases) {
        std::string error;
        auto s = Scenario::parse(json::parse(doc), error);
        // Stops the test here, since the next line dereferences the scenario.
        ASSERT_TRUE(s) << error;
        EXPECT_FALSE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error)) << doc;
        EXPECT_NE(error.find(message), std::string::npos) << doc << " -> " << error;
    }
}

TEST(CardScenario, CardsArePlantedUpgradedAndShovelledThroughThePointer) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../sim/examples/cards.json");
    ASSERT_TRUE(in);
    std::string error;
    auto s = Scenario::parse(json::parse(in), error);
    ASSERT_TRUE(s) << error;
    auto report = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    ASSERT_TRUE(report) << error;
    // 500 sun less a pea shooter (100) and the upgrade (150); the shovel card is free.
    EXPECT_EQ((*report)["purse"]["属性_阳光"], 250.0);
    // One line per unit in report order, made of name, state and experience, such as "豌豆战士 alive
    // 320"; comparing the whole list also catches a surplus or missing unit.
    std::vector<std::string> units;
    for (const auto& u : (*report)["units"]) {
        const auto& rec = u["components"]["Data_单位主属性"];
        units.push_back(rec["属性_名字"].get<std::string>() + (u["alive"].get<bool>() ? " alive " : " gone ") + std::to_string(rec["经验_经验值"].get<int>()));
    }
    // The placed shooter (level 1) became a pea warrior with its experience;
    // the one planted by the card was dug up.
    EXPECT_EQ(units, (std::vector<std::string>{"豌豆射手 gone 320", "豌豆射手 gone 0", "豌豆战士 alive 320"}));
    // A unit marked gone does not tell how it went, so the shovel is proved by the one 铲除效果 object
    // created.
    int shovelled = 0;
    for (const auto& e : (*report)["events"])
        if (e["type"] == "created" && e["template"] == "铲除效果") ++shovelled;
    EXPECT_EQ(shovelled, 1);
}
