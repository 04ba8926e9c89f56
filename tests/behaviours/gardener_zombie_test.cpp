// The gardener zombie: who stops it (half reach, first in the row's list),
// who its strokes spray (everyone of its row in full reach), how the
// herbicide stacks, corpses that spray nothing, and its timer under a stun.

#include "behaviours/zombies/gardener_zombie.h"

#include "fight_fixture.h"
#include "skills_equipment/herbicide_effect.h"

using game::AI_园丁僵尸;
using game::Buff_除草剂效果;

namespace fight_test {
namespace {

class GardenerZombie : public FightScene {
protected:
    // Reach 2, facing -x; a stake's half-width is 0.3, so edge = |dx| - 0.3.
    Data_单位主属性* gardener(float x, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试园丁僵尸", x, 1, setup); }
    static float poison(const Data_单位主属性* r) { return r->状态_中毒_除草剂; }
};

TEST_F(GardenerZombie, StopsAtHalfReachAndSpraysEveryEnemyOfItsRowInFullReach) {
    Data_单位主属性* g = gardener(5);
    Data_单位主属性* far = stake(5 - 1.8f);  // edge 1.5: three quarters of the reach
    frames(10);
    EXPECT_EQ(state(g), "walk");  // not close enough to stop it
    EXPECT_EQ(g->判断_当前目标.get(), nullptr);
    scene.destroy(&g->gameObject());
    frames(1);

    g = gardener(5);
    Data_单位主属性* near = stake(5 - 1.2f);    // edge 0.9: within half reach
    Data_单位主属性* beyond = stake(5 - 2.4f);  // edge 2.1: out of reach
    Data_单位主属性* behind = stake(5 + 0.5f);  // not ahead
    Data_单位主属性* nextRow = stake(5 - 1.2f, 2);
    Data_单位主属性* friendZ = zombie(5 - 0.7f, 1, [](Data_单位主属性& r) {  // its own camp, standing still
        r.攻击_范围 = 0;
        r.移动_移动速度 = 0;
    });
    ASSERT_TRUE(frameUntil([&] { return poison(near) > 0; }, 200));
    EXPECT_EQ(g->判断_当前目标.get(), near);
    EXPECT_FLOAT_EQ(poison(near), 5);
    EXPECT_FLOAT_EQ(poison(far), 5);  // sprayed once the near one made it attack
    for (Data_单位主属性* u : {beyond, behind, nextRow, friendZ}) EXPECT_FLOAT_EQ(poison(u), 0) << u->gameObject().name();
    EXPECT_EQ(sounds("咬"), 1);
    EXPECT_FLOAT_EQ(near->抗性_生命值, 1000);  // no damage message: the herbicide does its own harm
}

TEST_F(GardenerZombie, TheFirstOfTheRowsListWithinHalfReachIsTheTargetNotTheNearest) {
    Data_单位主属性* farther = stake(4.2f);  // listed first
    Data_单位主属性* nearer = stake(4.6f);
    Data_单位主属性* g = gardener(5);
    frames(2);
    EXPECT_EQ(g->判断_当前目标.get(), farther);
    EXPECT_NE(g->判断_当前目标.get(), nearer);
    EXPECT_EQ(state(g), "stand");
}

TEST_F(GardenerZombie, ASprayRenewsTheHerbicideButNeverReachesAPoisonImmuneUnit) {
    Data_单位主属性* worn = stake(4.2f, 1, [](Data_单位主属性& r) { r.状态_中毒_除草剂 = 3; });
    Data_单位主属性* immune = stake(4.4f, 1, [](Data_单位主属性& r) { r.属性_免疫中毒 = true; });
    Data_单位主属性* g = gardener(5, [](Data_单位主属性& r) { r.攻击_间隔 = 1; });
    ASSERT_TRUE(frameUntil([&] { return sounds("咬") > 0; }, 120));
    EXPECT_FLOAT_EQ(poison(worn), 5);
    EXPECT_FLOAT_EQ(poison(immune), 0);
    EXPECT_EQ(g->判断_当前目标.get(), worn);
    // The bubbles show on the poisoned unit only, once however often it is sprayed.
    auto followers = [&](const Data_单位主属性* u) {
        int n = 0;
        for (Buff_除草剂效果* e : live<Buff_除草剂效果>()) n += e->判断_跟随单位() == u;
        return n;
    };
    frames(1);
    EXPECT_EQ(followers(worn), 1);
    EXPECT_EQ(followers(immune), 0);
    ASSERT_TRUE(frameUntil([&] { return sounds("咬") > 1; }, 300));
    frames(1);
    EXPECT_EQ(followers(worn), 1);
    scene.destroy(&g->gameObject());
    ASSERT_TRUE(frameUntil([&] { return poison(worn) <= 0; }, 400));
    frames(2);
    EXPECT_EQ(followers(worn), 0);
}

TEST_F(GardenerZombie, ACorpseKeepsItsStrokesButSpraysNothing) {
    Data_单位主属性* plant = stake(4.2f);
    Data_单位主属性* g = gardener(5, [](Data_单位主属性& r) {
        r.抗性_生命值_尸体 = 1000;  // decays slowly: the strokes go on
        r.抗性_生命值_上限 = 2000;
        r.抗性_生命值 = 1000;
        r.攻击_间隔 = 1;
    });
    int strokes = 0;
    std::string before;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        strokes += state(g) == "attack" && before != "attack";
        before = state(g);
    }
    EXPECT_GE(strokes, 2);  // its timer stays full, so stroke follows stroke
    EXPECT_FLOAT_EQ(poison(plant), 0);
    EXPECT_EQ(sounds("咬"), 0);
}

TEST_F(GardenerZombie, ItsTimerFillsWhileStunnedSoItSpraysAsSoonAsTheStunEnds) {
    Data_单位主属性* plant = stake(4.2f);
    Data_单位主属性* g = gardener(5, [](Data_单位主属性& r) {
        r.攻击_间隔 = 0;
        r.状态_晕厥 = 1.5f;
    });
    frames(2);
    EXPECT_EQ(state(g), "yj");
    ASSERT_TRUE(frameUntil([&] { return state(g) != "yj"; }, 120));
    EXPECT_GE(g->攻击_间隔, 1);  // filled during the 1.5 s stun
    frames(2);
    EXPECT_EQ(state(g), "attack");
    ASSERT_TRUE(frameUntil([&] { return poison(plant) > 0; }, 60));
}

}  // namespace
}  // namespace fight_test
