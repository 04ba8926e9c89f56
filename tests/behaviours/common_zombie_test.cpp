// The common zombie on the behaviour frame: walking and biting, the limb and
// gear stages, the corpse, flinches, stuns, scans and game speed.

#include "behaviours/zombies/common_zombie.h"
#include "combat/output.h"
#include "fight_fixture.h"
#include "presentation/severed_limb.h"

using game::AI_普通僵尸;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::输出;

namespace fight_test {
namespace {

class CommonZombie : public FightScene {
protected:
    static void hit(Data_单位主属性* target, float damage, float force = 0, 伤害_属性类型 element = 伤害_属性类型::物理) {
        输出::输出_伤害(&target->gameObject(), nullptr, damage, force, 0, 1, element, 伤害_弹药类型::射击, 1, 0);
    }
    int limbs() const { return static_cast<int>(live<game::Data_断肢主属性>().size()); }
};

TEST_F(CommonZombie, WalksToThePlantInReachThenBitesItOnTheAttackEvent) {
    Data_单位主属性* plant = stake(0);
    Data_单位主属性* z = zombie(2);
    frames(1);
    EXPECT_EQ(state(z), "walk");
    const float x0 = z->transform().position().x;
    frames(60);
    // 0.5 units per second towards -x, the distance of each frame kept in 移动_当前速度.
    EXPECT_NEAR(z->transform().position().x, x0 - 0.5f, 0.01f);
    EXPECT_NEAR(z->移动_当前速度, 0.5f / 60, 1e-4f);
    ASSERT_TRUE(frameUntil([&] { return state(z) == "attack"; }));
    // Stopped in reach: edge distance 0.6 - 0.3 against reach 0.3.
    EXPECT_LE(z->transform().position().x, 0.6f + 1e-3f);
    EXPECT_GT(z->transform().position().x, 0.55f);
    EXPECT_EQ(z->移动_当前速度, 0);
    EXPECT_EQ(z->判断_当前目标.get(), plant);
    ASSERT_TRUE(frameUntil([&] { return plant->抗性_生命值 < 1000; }, 120));
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 950);
    EXPECT_EQ(sounds("咬"), 1);
    // The bite restarted the timer near 0; the bite ends in "stand".
    EXPECT_LE(z->攻击_间隔, 0.1f + 1.0f / 60);
    ASSERT_TRUE(frameUntil([&] { return state(z) == "stand"; }, 120));
}

}  // namespace
}  // namespace fight_test
