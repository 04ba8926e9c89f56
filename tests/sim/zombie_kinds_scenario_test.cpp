// The three zombie kinds that change the fight, as the simulator reports them
// (sim/examples/flag_zombie.json, newspaper_zombie.json, rugby_zombie.json).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "example_report.h"

using nlohmann::json;

namespace {

// The snapshot entry of the first unit made from a template, if listed.
std::optional<json> unitIn(const json& snapshot, const std::string& tmpl) {
    // The match is returned as a copy, so callers can keep it after their loop has moved to
    // another snapshot. Units are tried in list order, so the first listed wins when several share
    // a template.
    for (const auto& u : snapshot["units"])
        if (u["template"] == tmpl) return u;
    return std::nullopt;
}

}  // namespace

// Takes the same kinds from one snapshot before the flag zombie comes and one after it. The change
// is checked as a ratio of speeds, so the walking speed in the templates can change without
// touching the test.
TEST(ZombieKindsScenario, TheFlagSpeedsUpTheCommonKindsOnEveryRowButNotTheNewspaperZombie) {
    const json r = runExample("flag_zombie.json");
    ASSERT_TRUE(r.contains("snapshots"));
    const json& before = r["snapshots"][2];  // 3 s: the flag comes at 4 s
    const json& after = r["snapshots"][6];   // 7 s
    for (const char* kind : {"普通僵尸", "路障僵尸"}) {
        SCOPED_TRACE(kind);
        auto b = unitIn(before, kind), a = unitIn(after, kind);
        ASSERT_TRUE(b && a);
        EXPECT_FLOAT_EQ(recordField(*b, "状态_旗帜"), 0);
        EXPECT_GT(recordField(*a, "状态_旗帜"), 2.9f);
        EXPECT_NEAR(recordField(*a, "移动_当前速度") / recordField(*b, "移动_当前速度"), 1.4f, 1e-3f);
    }
    // The newspaper zombie is the counterexample: read at the same two moments, its flag status
    // stays 0 and its speed stays the same.
    auto paperBefore = unitIn(before, "读报僵尸"), paperAfter = unitIn(after, "读报僵尸");
    ASSERT_TRUE(paperBefore && paperAfter);
    EXPECT_FLOAT_EQ(recordField(*paperAfter, "状态_旗帜"), 0);
    EXPECT_FLOAT_EQ(recordField(*paperAfter, "移动_当前速度"), recordField(*paperBefore, "移动_当前速度"));
    auto flag = unitIn(after, "旗帜僵尸");
    ASSERT_TRUE(flag);
    // Both lookups of the common zombie return the first one listed, so this is the unit whose
    // speed-up was checked above. Its row differs from the flag's, which shows the effect crosses
    // rows.
    EXPECT_NE(recordField(*flag, "判断_行"), recordField(*unitIn(after, "普通僵尸"), "判断_行"));
}

TEST(ZombieKindsScenario, PeasTearThePaperAndTheZombieEnragesOnce) {
    const json r = runExample("newspaper_zombie.json");
    ASSERT_TRUE(r.contains("snapshots"));
    int rages = 0;
    std::optional<json> calm, enraged;
    for (const json& s : r["snapshots"]) {
        auto z = unitIn(s, "读报僵尸");
        // This must hold for each snapshot, because the speed loop further down dereferences the
        // same lookup without a check.
        ASSERT_TRUE(z);
        const bool angry = (*z)["components"]["AI_读报僵尸"]["状态_愤怒"].get<bool>();
        // Overwritten on each calm snapshot, while enraged keeps the first angry one, so the
        // comparisons below use states from either side of the change.
        if (!angry) calm = z;
        if (angry && !enraged) {
            enraged = z;
            ++rages;
        }
        if (angry) {
            // The same multiplied statistics on every later snapshot: once.
            EXPECT_FLOAT_EQ(recordField(*z, "攻击_伤害"), recordField(*enraged, "攻击_伤害"));
            // A second rage would multiply again: force would go from 6 to 36 times the calm value
            // and damage from 1.25 to 1.5625 times, so equality with the first angry snapshot
            // rules that out.
            EXPECT_FLOAT_EQ(recordField(*z, "攻击_力度"), recordField(*enraged, "攻击_力度"));
        }
    }
    ASSERT_TRUE(calm && enraged);
    EXPECT_EQ(rages, 1);
    // Gear health above 0 while calm and used up once enraged ties the anger to the loss of the
    // paper.
    EXPECT_GT(recordField(*calm, "抗性_防具_生命值"), 0);
    EXPECT_LE(recordField(*enraged, "抗性_防具_生命值"), 0);
    EXPECT_FLOAT_EQ(recordField(*enraged, "攻击_伤害"), 1.25f * recordField(*calm, "攻击_伤害"));
    EXPECT_FLOAT_EQ(recordField(*enraged, "攻击_力度"), 6 * recordField(*calm, "攻击_力度"));
    EXPECT_FLOAT_EQ(recordField(*enraged, "攻击_击退"), 3 * recordField(*calm, "攻击_击退"));
    EXPECT_FLOAT_EQ(recordField(*enraged, "攻击_间隔上限"), 0);
    // It then runs at ten times its walk, and bites the front shooter.
    float fastest = 0;
    // The maximum is taken because a single snapshot may catch the zombie below full speed.
    for (const json& s : r["snapshots"]) fastest = std::max(fastest, recordField(*unitIn(s, "读报僵尸"), "移动_当前速度"));
    EXPECT_FLOAT_EQ(fastest, 10 * recordField(*calm, "移动_当前速度"));
    int bites = 0;
    int zombie = 0;
    // Events name units by id, so the template is turned into an id before the bites are counted.
    for (const auto& u : r["units"])
        if (u["template"] == "读报僵尸") zombie = u["id"];
    for (const auto& e : r["events"])
        if (e["type"] == "damage" && e["attacker"] == zombie) ++bites;
    EXPECT_GE(bites, 3);
}

TEST(ZombieKindsScenario, TheRugbyZombieChargesTheRowAndStunsThePlantItRams) {
    const json r = runExample("rugby_zombie.json");
    ASSERT_TRUE(r.contains("snapshots"));
    std::optional<json> running;
    for (const json& s : r["snapshots"])
        if (auto z = unitIn(s, "橄榄球僵尸"); z && (*z)["components"]["Data_单位主属性"]["动画_当前动画"] == "run") running = z;
    ASSERT_TRUE(running) << "it never charged";
    EXPECT_FLOAT_EQ(recordField(*running, "移动_当前速度"), 10 * recordField(*running, "移动_移动速度"));
    // Zero stands for "not found", which the assertion after the loop relies on.
    int zombie = 0, shooter = 0;
    for (const auto& u : r["units"]) {
        if (u["template"] == "橄榄球僵尸") zombie = u["id"];
        if (u["template"] == "豌豆射手") shooter = u["id"];
    }
    ASSERT_TRUE(zombie && shooter);
    // The first strike is the charge: eight bites' worth with the helmet on.
    std::optional<json> ram;
    for (const auto& e : r["events"])
        if (e["type"] == "damage" && e["attacker"] == zombie && e["target"] == shooter) {
            // Stopping at the first hit matters: later strikes on the same shooter would otherwise
            // replace the charge, whose damage is 8 * 15 = 120.
            ram = e;
            break;
        }
    ASSERT_TRUE(ram);
    EXPECT_FLOAT_EQ((*ram)["伤害值"].get<float>(), 8 * 15);
    bool stunned = false;
    // The shooter must still have health in the same snapshot, so a stun left on a dead plant does
    // not count.
    for (const json& s : r["snapshots"])
        if (auto p = unitIn(s, "豌豆射手"); p && recordField(*p, "抗性_生命值") > 0 && recordField(*p, "状态_晕厥") > 0) stunned = true;
    EXPECT_TRUE(stunned);
}
