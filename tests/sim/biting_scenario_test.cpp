// A zombie that reaches a pea shooter and bites it is shot dead by that same
// shooter (sim/examples/biting_zombie.json).

#include <gtest/gtest.h>

#include "example_report.h"

using nlohmann::json;

TEST(BitingScenario, TheZombieDiesToTheShooterItBites) {
    const json report = runExample("biting_zombie.json");
    ASSERT_TRUE(report.contains("units"));
    int shooter = 0, zombie = 0;
    for (const auto& u : report["units"]) {
        const bool alive = u["alive"].get<bool>();
        if (u["template"] == "豌豆射手") {
            shooter = u["id"];
            EXPECT_TRUE(alive) << "the shooter was eaten";
        } else if (u["template"] == "普通僵尸") {
            zombie = u["id"];
            EXPECT_FALSE(alive) << "the zombie survived";
            EXPECT_LE(u["components"]["Data_单位主属性"]["抗性_生命值"].get<double>(), 0);
        }
    }
    ASSERT_NE(shooter, 0);
    ASSERT_NE(zombie, 0);
    // Most of its 220 health goes while it bites: peas hit it after its first bite.
    int firstBite = -1, hitsWhileBiting = 0;
    for (const auto& e : report["events"]) {
        if (e["type"] != "damage") continue;
        if (e["attacker"] == zombie && e["target"] == shooter && firstBite < 0) firstBite = e["frame"];
        if (e["target"] == zombie && firstBite >= 0) ++hitsWhileBiting;
    }
    ASSERT_GE(firstBite, 0) << "the zombie never bit";
    EXPECT_GE(hitsWhileBiting, 8);
}
