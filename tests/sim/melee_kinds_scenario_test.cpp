// The sapling, the boxing cabbage and the sword bamboo as the simulator
// reports them (sim/examples/sapling.json, boxing_cabbage.json,
// sword_bamboo.json).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "example_report.h"

using nlohmann::json;

namespace {

// Times of the events of one type whose key holds the value.
std::vector<double> timesOf(const json& r, const char* type, const char* key, const char* value) {
    // Events that lack the key read as an empty string, so events of other shapes can be scanned
    // without throwing. The times come out in the order the report lists them.
    std::vector<double> out;
    for (const json& e : r["events"])
        if (e["type"] == type && e.value(key, "") == value) out.push_back(e["t"].get<double>());
    return out;
}

// The report's entry of the unit with this id.
const json& unitById(const json& r, int id) {
    for (const json& u : r["units"])
        if (u["id"] == id) return u;
    // Static because the function returns a reference, which must still be valid after the call
    // ends.
    static const json none = json::object();
    ADD_FAILURE() << "no unit " << id;
    return none;
}

// An id that the report lacks has already recorded a failure in unitById and comes back as an
// empty object. The fallback record then supplies both fields the tests read through this
// function, so reading them still works.
const json& recordOf(const json& r, int id) {
    static const json none = json::object({{"抗性_生命值", 0}, {"移动_前进方向", 0}});
    const json& u = unitById(r, id);
    return u.contains("components") ? u["components"]["Data_单位主属性"] : none;
}

}  // namespace

TEST(MeleeKindsScenario, TheSaplingGrowsTwiceThenItsChlorophyllReachesThePurse) {
    const json r = runExample("sapling.json");
    ASSERT_TRUE(r.contains("events"));
    // Carried from one snapshot to the next, so the check below fails if the sapling ever falls
    // back a stage.
    int stage = 0;
    double grown = -1;
    for (const json& s : r["snapshots"])
        for (const json& u : s["units"])
            if (u["template"] == "树苗") {
                const int now = u["components"]["AI_树苗"]["状态_成长阶段"].get<int>();
                EXPECT_GE(now, stage) << "at " << s["t"];
                // Holds the time of the first snapshot showing stage 2, which can be later than
                // the growth itself by up to one snapshot interval.
                if (now == 2 && grown < 0) grown = s["t"].get<double>();
                stage = now;
            }
    EXPECT_EQ(stage, 2);
    // Growths every 10 s of growth time, each a 1.4-1.6 s animation.
    const auto growths = timesOf(r, "sound", "clip", "成长1").size() + timesOf(r, "sound", "clip", "成长2").size();
    EXPECT_EQ(growths, 2u);
    const auto made = timesOf(r, "created", "template", "叶绿素");
    ASSERT_EQ(made.size(), 2u);
    // Two growth periods of 10 s must pass first, so nothing may be made before 20 s.
    EXPECT_GT(made[0], 20);
    EXPECT_LE(made[0], grown + 10) << "the first comes soon after the sapling is grown";
    EXPECT_NEAR(made[1] - made[0], 18.5, 1.0) << "then one per skill interval and spell animation";
    // Produced pickups land and are collected by themselves.
    EXPECT_EQ(r["purse"]["属性_叶绿素"].get<double>(), 50);
}

TEST(MeleeKindsScenario, TheBoxingCabbagePunchesBothSidesUppercutsCorpsesAndSpeedsUpInACrowd) {
    const json r = runExample("boxing_cabbage.json");
    ASSERT_TRUE(r.contains("events"));
    std::map<int, std::string> templates;
    for (const json& e : r["events"])
        if (e["type"] == "created" && !e.value("template", "").empty()) templates[e["id"].get<int>()] = e["template"].get<std::string>();
    // Zero stands for not found. The assertion below ends the test in that case, since the event
    // filter would otherwise compare attackers with a meaningless id.
    int cabbage = 0;
    for (const auto& [id, t] : templates)
        if (t == "拳击白菜") cabbage = id;
    ASSERT_NE(cabbage, 0);

    // Sets of target ids, so a zombie struck many times counts once.
    std::set<int> punchedBehind, punchedAhead, uppercut;
    std::vector<double> punchTimes;
    for (const json& e : r["events"]) {
        if (e["type"] != "damage" || e["attacker"] != cabbage) continue;
        const int target = e["target"].get<int>();
        EXPECT_EQ(e["方向"].get<double>(), 1) << "the push keeps the forward direction";
        // A hit of zero damage is taken as the uppercut. Skipping the rest keeps it out of
        // punchTimes, where it would split the gap between two real punches.
        if (e["伤害值"].get<double>() == 0) {
            uppercut.insert(target);
            continue;
        }
        punchTimes.push_back(e["t"].get<double>());
        // Where the zombie came from: the one placed behind walks in from the left.
        (recordOf(r, target)["移动_前进方向"].get<double>() > 0 ? punchedBehind : punchedAhead).insert(target);
    }
    EXPECT_EQ(punchedBehind.size(), 1u);
    EXPECT_GE(punchedAhead.size(), 1u);
    EXPECT_GE(uppercut.size(), 2u);
    for (int id : uppercut) EXPECT_LE(recordOf(r, id)["抗性_生命值"].get<double>(), 0);
    // Alone it punches every 0.9 s plus its animation; in the crowd faster.
    ASSERT_GE(punchTimes.size(), 6u);
    // Starts huge so that the comparison below fails when no gap begins after 22 s. A gap counts
    // only if its earlier punch came after that time. With a first gap of 1.4 s, for example, the
    // shortest crowded gap must be under 1.33 s.
    double crowdedGap = 1e9;
    for (size_t i = 1; i < punchTimes.size(); ++i)
        if (punchTimes[i - 1] > 22) crowdedGap = std::min(crowdedGap, punchTimes[i] - punchTimes[i - 1]);
    EXPECT_LT(crowdedGap, 0.95 * (punchTimes[1] - punchTimes[0])) << "the crowd arrives from 22 s";
    // Keeps the highest level seen in any snapshot, because the level need not still be there at
    // the end.
    float level = 0;
    for (const json& s : r["snapshots"])
        for (const json& u : s["units"])
            if (u["template"] == "拳击白菜") level = std::max(level, u["components"]["Data_单位主属性"]["状态_Buff_拳击白菜"].get<float>());
    EXPECT_GE(level, 2);
}

TEST(MeleeKindsScenario, TheSwordBambooParriesFrontalBitesAndSlashesItsRowOnATap) {
    const json r = runExample("sword_bamboo.json");
    ASSERT_TRUE(r.contains("events"));
    int bamboo = 0;
    for (const json& e : r["events"])
        if (e["type"] == "created" && e.value("template", "") == "剑竹") bamboo = e["id"].get<int>();
    ASSERT_NE(bamboo, 0);
    // The inner search runs forward from the bite and stops at the first event of another frame,
    // so it relies on events being listed in frame order. A counter listed before its bite would
    // not be found.
    int bites = 0, countered = 0;
    std::set<int> slashed;
    double slashAt = -1;
    const auto& events = r["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        if (e["type"] != "damage") continue;
        if (e["target"] == bamboo && e["t"].get<double>() < 15) {
            ++bites;
            // The counter follows at once: no damage, knockback 12, at the biter.
            for (size_t j = i + 1; j < events.size() && events[j]["frame"] == e["frame"]; ++j)
                if (events[j]["type"] == "damage" && events[j]["attacker"] == bamboo && events[j]["target"] == e["attacker"] && events[j]["伤害值"] == 0 && events[j]["击退"] == 12) ++countered;
        }
        // The slash is recognised by its damage, 3 * 40 = 120. The counters deal 0, so they never
        // enter this set.
        if (e["attacker"] == bamboo && e["伤害值"].get<double>() == 3 * 40) {
            slashed.insert(e["target"].get<int>());
            slashAt = e["t"].get<double>();
        }
    }
    EXPECT_GE(bites, 2);
    EXPECT_EQ(countered, bites);
    // The tap at 14 s with the skill full: one slash over all three zombies.
    EXPECT_EQ(slashed.size(), 3u);
    // slashAt holds the time of the last slash hit. It stays at -1 when there was none, which
    // fails here.
    EXPECT_GE(slashAt, 14);
    EXPECT_LT(slashAt, 15);
    for (const json& s : r["snapshots"]) {
        // Stopping at the first later snapshot relies on snapshots being in time order. It matches
        // the 15 s limit on the bites counted above.
        if (s["t"].get<double>() > 15) break;
        for (const json& u : s["units"])
            if (u["id"] == bamboo) {
                EXPECT_EQ(u["components"]["Data_单位主属性"]["抗性_生命值"].get<double>(), 350) << "parried bites do no harm, at " << s["t"];
            }
    }
}
