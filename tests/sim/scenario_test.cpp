/*
 * Checks that scenarios are read strictly and then run by the simulator, with failures reported as
 * text that names the faulty entry. Data passes through two stages: Scenario::parse turns JSON
 * into a scenario, and Simulator::run plays it against the game data and returns a report. Each
 * stage gives back an empty result and fills the error string when it refuses. Mistakes of shape,
 * type or range show up while parsing, whereas unknown scenes, templates and record fields show up
 * only in the run. The tests therefore assert that parsing succeeded before they dereference the
 * scenario.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/json_reader.h"
#include "sim/scenario.h"
#include "sim/simulator.h"

using game::Scenario;
using nlohmann::json;

TEST(Scenario, MalformedScenariosAreRefusedNamingTheKey) {
    struct Case {
        const char* doc;
        // Only a fragment of the expected error, looked up with find, so the wording around it may
        // change freely.
        const char* message;
    };
    // Apart from the first, each document names a scene, so the entry under test is what gets
    // refused and not a missing scene.
    const Case cases[] = {
        {R"({})", "'scene'"},
        {R"({"scene": "战斗", "sceond": 3})", "'sceond': unknown key"},
        {R"({"scene": "战斗", "seed": -1})", "'seed'"},
        {R"({"scene": "战斗", "seconds": "ten"})", "'seconds': expected a number"},
        {R"({"scene": "战斗", "settings": {"设置_音效": "loud"}})", "'settings.设置_音效'"},
        {R"({"scene": "战斗", "battle": {"sun": 1.5}})", "'battle.sun': 1.5 is not a whole number"},
        {R"({"scene": "战斗", "battle": {"start": 1}})", "'battle.start'"},
        {R"({"scene": "战斗", "place": [{"template": "普通僵尸", "x": 1}]})", "'place[0].y'"},
        {R"({"scene": "战斗", "place": [{"template": "普通僵尸", "x": 1, "y": 0, "cell": [1, 1]}]})", "'place[0]': give either"},
        {R"({"scene": "战斗", "place": [{"template": "普通僵尸", "cell": [0, 1]}]})", "'place[0].cell'"},
        {R"({"scene": "战斗", "place": [{"template": "普通僵尸", "x": 0, "y": 0, "camp": 3}]})", "'place[0].camp'"},
        {R"({"scene": "战斗", "actions": [{"at": 1}]})", "'actions[0]': give one of"},
        {R"({"scene": "战斗", "actions": [{"click": "按钮", "release": false}]})", "'actions[0].release'"},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Scenario::parse(json::parse(c.doc), error)) << c.doc;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.doc << " -> " << error;
    }
}

TEST(Scenario, AFullScenarioIsRead) {
    std::string error;
    auto s = Scenario::parse(json::parse(R"({"scene": "战斗", "seed": 9, "seconds": 30, "snapshots": 5,
        "settings": {"EnemyNum": 3, "设置_音效": 0.5},
        "battle": {"start": true, "sun": 500, "chlorophyll": 10, "spawner": false},
        "place": [{"at": 1, "template": "豌豆射手", "cell": [2, 3], "camp": 1, "facing": 1, "fields": {"Data_单位主属性": {"抗性_生命值": 10}}}],
        "actions": [{"at": 2, "pointer": [1, 2], "release": false}, {"at": 3, "click": "暂停"}]})"),
                             error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->seed, 9u);
    EXPECT_TRUE(s->start);
    EXPECT_EQ(*s->sun, 500);
    // A cell is given as [row, column], so the second number of [2, 3] is column 3.
    EXPECT_EQ(s->place[0].cell->second, 3);
    EXPECT_FALSE(s->actions[0].release);
    EXPECT_EQ(s->actions[1].click, "暂停");
    // The whole number 3 must stay an integer in the settings and not turn into 3.0.
    EXPECT_TRUE(s->settings.at("EnemyNum").is_number_integer());
}

TEST(Simulator, UnknownSceneOrTemplateIsAnErrorNotACrash) {
    std::string error;
    // Parsing accepts any scene name, because names are looked up only when the scenario runs.
    auto s = Scenario::parse(json::parse(R"({"scene": "没有这个场景"})"), error);
    ASSERT_TRUE(s);
    EXPECT_FALSE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error));
    EXPECT_NE(error.find("no scene named"), std::string::npos) << error;
    // The scene has to exist this time, or the run would stop at the scene and never reach the
    // template.
    s = Scenario::parse(json::parse(R"({"scene": "引擎测试", "place": [{"template": "没有", "x": 0, "y": 0}]})"), error);
    ASSERT_TRUE(s);
    EXPECT_FALSE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error));
    EXPECT_NE(error.find("no template named"), std::string::npos) << error;
}

// The first fight: four defended rows hold against plain, cone and bucket
// zombies; the zombie in the undefended fifth row reaches the fence.
TEST(Simulator, DefendedRowsHoldAndTheUndefendedRowIsLost) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../sim/examples/first_fight.json");
    // Without this check a missing example would make json::parse throw on an unreadable stream.
    ASSERT_TRUE(in);
    std::string error;
    auto s = Scenario::parse(json::parse(in), error);
    ASSERT_TRUE(s) << error;
    auto report = game::Simulator::run(*s, GREENHOLD_DATA_DIR, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["outcome"], "lost");
    EXPECT_EQ((*report)["game_speed"], 0.0);
    int zombiesDead = 0, plantsAlive = 0, fifthRowAlive = 0;
    for (const auto& u : (*report)["units"]) {
        const auto& rec = u["components"]["Data_单位主属性"];
        // Camp 2 marks the zombies; a living unit of any other camp is counted as a plant.
        bool zombie = rec["判断_阵营"] == 2;
        if (zombie && !u["alive"].get<bool>()) ++zombiesDead;
        if (zombie && u["alive"].get<bool>() && rec["判断_行"] == 5) ++fifthRowAlive;
        if (!zombie && u["alive"].get<bool>()) ++plantsAlive;
    }
    EXPECT_EQ(zombiesDead, 4);
    EXPECT_EQ(fifthRowAlive, 1);
    EXPECT_EQ(plantsAlive, 8);
}

// Each file is an input that once crashed or wrapped silently; every one is
// refused naming the entry at fault.
TEST(Scenario, HostileInputsAreRefusedNamingTheEntry) {
    // The whole numbers are chosen to look valid once cut to 32 bits: 18446744073709551615 is 2^64
    // - 1 and would become -1, a legal facing, while 4294967297 is 2^32 + 1 and would become card
    // 1. 2147483648 is one above the largest int. 1e400 is too big for a double, and 1e39 fits a
    // double but not a float.
    const std::pair<const char*, const char*> cases[] = {
        {"seconds_beyond_double.json", "number 1e400 out of range at line 1, column 25"},
        {"cards_nested_10000.json", "nested more than 64 deep"},
        {"fields_nested_10000.json", "nested more than 64 deep"},
        {"sun_wraps.json", "'battle.sun': 18446744073709551615 is not a whole number from 0 to 2147483647"},
        {"sun_int_overflow.json", "'battle.sun': 2147483648 is not a whole number"},
        {"enemy_num_wraps.json", "'settings.EnemyNum': 18446744073709551615 is not a whole number"},
        {"cell_row_wraps.json", "'place[0].cell': expected [row, column]"},
        {"card_slot_wraps.json", "'actions[0].card': 4294967297 is not a whole number"},
        {"facing_wraps.json", "'place[0].facing': 18446744073709551615 is not a whole number from -1 to 1"},
        {"x_beyond_float.json", "'place[0].x': 1e+39 is outside"},
    };
    for (const auto& [file, message] : cases) {
        json doc;
        std::string error;
        // A file may be refused by the reader itself, for example for its nesting, and then there
        // is nothing to parse. Both paths write to the same error string, so the check below
        // covers either.
        if (engine::readJsonFile(std::string(GREENHOLD_FIXTURES) + "/hostile/scenarios/" + file, doc, error)) {
            EXPECT_FALSE(Scenario::parse(doc, error)) << file;
        }
        EXPECT_NE(error.find(message), std::string::npos) << file << " -> " << error;
    }
}

// Faults found while the battle runs name the entry, and a unit animated
// 3e38 times faster than normal plays without overflowing the animation clock.
TEST(Simulator, RunTimeErrorsNameTheEntryAndHugeAnimationSpeedsRun) {
    std::string error;
    // 3e38 still fits a float, whose limit is about 3.4e38, but multiplying it by anything much
    // above 1 overflows. The second entry names a field the record does not have, which parsing
    // lets through.
    auto s = Scenario::parse(json::parse(R"({"scene": "战斗", "seconds": 1, "place": [
        {"template": "普通僵尸", "cell": [1, 9], "fields": {"Data_单位主属性": {"属性_全局动画": 3e38, "属性_移动动画": 3e38}}},
        {"template": "普通僵尸", "cell": [2, 9], "fields": {"Data_单位主属性": {"属性_没有": 1}}}]})"),
                             error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error));
    EXPECT_NE(error.find("'place[1].fields.Data_单位主属性.属性_没有'"), std::string::npos) << error;
    // Drops the entry with the unknown field, so the second run plays only the zombie with the
    // huge speeds.
    s->place.pop_back();
    EXPECT_TRUE(game::Simulator::run(*s, GREENHOLD_DATA_DIR, error)) << error;
}
