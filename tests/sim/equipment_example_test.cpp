// Each equipment piece on a pea shooter, as the simulator reports it
// (sim/examples/equipment.json): five shooters in five rows, four of them
// dressed through the cards, each shooting a standing zombie of its row.

#include <gtest/gtest.h>

#include <map>

#include "example_report.h"

using nlohmann::json;

TEST(EquipmentExample, EachPieceShowsOnItsShootersHitsOrOnItsWearer) {
    const json r = runExample("equipment.json");
    ASSERT_TRUE(r.contains("units"));
    std::map<int, json> shooterOfRow;
    std::map<int, int> rowOfZombie;
    for (const auto& u : r["units"]) {
        const json& rec = u["components"]["Data_单位主属性"];
        if (u["template"] == "豌豆射手") shooterOfRow[rec["判断_行"].get<int>()] = rec;
        if (u["template"] == "普通僵尸") rowOfZombie[u["id"].get<int>()] = rec["判断_行"].get<int>();
    }
    const struct {
        int row;
        const char* piece;
        float damage, armourBreak;
    } rows[] = {
        {1, "", 20, 0.1f},          // undressed: the shooter's own hit
        {2, "绿叶印记", 22, 0.2f},  // damage × 1.1, armour break + 0.1
        {3, "锯齿叶", 45, 0.1f},    // + 25 on the base damage (a leaf-tagged shooter)
        {4, "坚果壳", 20, 0.1f},    // the shell guards its wearer, not its hits
        {5, "插花", 20, 0.1f},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(shooterOfRow.count(c.row));
        EXPECT_EQ(shooterOfRow[c.row]["装备_名字"], c.piece);
        int hits = 0;
        for (const auto& e : r["events"]) {
            if (e["type"] != "damage" || rowOfZombie[e["target"].get<int>()] != c.row) continue;
            ++hits;
            EXPECT_FLOAT_EQ(e["伤害值"].get<float>(), c.damage);
            EXPECT_NEAR(e["破甲比例"].get<float>(), c.armourBreak, 1e-6);
        }
        EXPECT_GE(hits, 4);
    }
    EXPECT_FLOAT_EQ(shooterOfRow[4]["状态_护甲"].get<float>(), 20);
    EXPECT_FLOAT_EQ(shooterOfRow[1]["状态_护甲"].get<float>(), 0);
    EXPECT_TRUE(shooterOfRow[5]["标签_花朵"].get<bool>());
    EXPECT_FALSE(shooterOfRow[1]["标签_花朵"].get<bool>());
    // 1000 sun less the four pieces: 100 + 150 + 75 + 25.
    EXPECT_FLOAT_EQ(r["purse"]["属性_阳光"].get<float>(), 650);
}
