// The newspaper zombie: the paper's wear, the rage (once), the enraged walk
// and bite, the glasses, and what it ignores (flinches, stuns).

#include "behaviours/zombies/newspaper_zombie.h"

#include "combat/output.h"
#include "fight_fixture.h"
#include "presentation/severed_limb.h"

using game::AI_读报僵尸;

namespace fight_test {
namespace {

class NewspaperZombie : public FightScene {
protected:
    Data_单位主属性* reader(float x, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试读报僵尸", x, 1, setup); }
    int thrownPapers() const {
        int n = 0;
        for (const auto& o : scene.objects())
            if (!o->destroyed() && o->name() == "测试报纸") ++n;
        return n;
    }
    static AI_读报僵尸* ai(Data_单位主属性* r) { return behaviour<AI_读报僵尸>(r); }
};

TEST_F(NewspaperZombie, ThePaperWearsInThreeStagesAndTearingItEnragesOnce) {
    Data_单位主属性* z = reader(5);
    frames(1);
    const struct {
        float gear;
        int stage, display;
        float modifier;
    } stages[] = {{100, 1, 0, 1}, {60, 2, 1, 0.5f}, {20, 3, 2, 0.25f}};
    for (const auto& s : stages) {
        z->抗性_防具_生命值 = s.gear;
        frames(1);
        EXPECT_EQ(z->抗性_防具_生命值状态, s.stage) << s.gear;
        EXPECT_EQ(slot(z, "报纸"), s.display) << s.gear;
        EXPECT_FLOAT_EQ(z->状态_防具损坏修正, s.modifier) << s.gear;
        EXPECT_FALSE(ai(z)->状态_愤怒);
    }
    z->抗性_防具_生命值 = 0;
    frames(1);
    EXPECT_EQ(z->抗性_防具_生命值状态, 4);
    EXPECT_EQ(slot(z, "报纸"), -1);
    EXPECT_TRUE(ai(z)->状态_愤怒);
    EXPECT_EQ(state(z), "fn");
    EXPECT_FLOAT_EQ(z->攻击_间隔上限, 0);
    EXPECT_FLOAT_EQ(z->攻击_伤害, 62.5f);
    EXPECT_FLOAT_EQ(z->攻击_力度, 60);
    EXPECT_FLOAT_EQ(z->攻击_击退, 15);
    EXPECT_EQ(sounds("报"), 1);
    EXPECT_EQ(sounds("断"), 0);  // no limb sound and no severed gear
    EXPECT_EQ(thrownPapers(), 1);
    // A later frame with the paper still gone, or an edit that rewinds the
    // stage, changes nothing: the statistics are multiplied once.
    frames(5);
    z->抗性_防具_生命值状态 = 1;
    frames(2);
    EXPECT_FLOAT_EQ(z->攻击_伤害, 62.5f);
    EXPECT_FLOAT_EQ(z->攻击_力度, 60);
    EXPECT_EQ(sounds("报"), 1);
}

TEST_F(NewspaperZombie, EnragedItShoutsThenRunsTenTimesFasterAndBitesWithoutPause) {
    Data_单位主属性* z = reader(3, [](Data_单位主属性& r) { r.抗性_防具_生命值 = 1; });
    frames(1);
    z->抗性_防具_生命值 = 0;
    ASSERT_TRUE(frameUntil([&] { return state(z) == "walk_fn"; }, 120));
    EXPECT_EQ(sounds("怒"), 1);
    frames(1);
    // A speed per second, ten times the walk.
    EXPECT_FLOAT_EQ(z->移动_当前速度, 5);
    const float x = z->transform().position().x;
    frames(6);
    EXPECT_NEAR(z->transform().position().x, x - 0.5f, 0.01f);
    Data_单位主属性* plant = stake(z->transform().position().x - 0.5f);
    ASSERT_TRUE(frameUntil([&] { return state(z) == "attack_fn"; }, 60));
    ASSERT_TRUE(frameUntil([&] { return plant->抗性_生命值 < 1000; }, 60));
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000 - 62.5f);
    // Back into the next bite within a few frames: the bite restarts the
    // timer within 0.1 s of its full mark 0.
    ASSERT_TRUE(frameUntil([&] { return state(z) == "stand_fn"; }, 60));
    EXPECT_TRUE(frameUntil([&] { return state(z) == "attack_fn"; }, 8));
}

TEST_F(NewspaperZombie, APaperBrokenBeforeItStartsMeansEnragedWithoutSoundOrThrow) {
    Data_单位主属性* z = reader(5, [](Data_单位主属性& r) { r.抗性_防具_生命值 = 0; });
    frames(1);
    EXPECT_TRUE(ai(z)->状态_愤怒);
    EXPECT_EQ(state(z), "fn");
    EXPECT_FLOAT_EQ(z->攻击_力度, 60);
    EXPECT_EQ(sounds("报"), 0);
    EXPECT_EQ(thrownPapers(), 0);
}

TEST_F(NewspaperZombie, ACorpseLosesPaperAndGlassesWithItsHeadAndRunsEnragedButCannotBite) {
    Data_单位主属性* z = reader(3);
    frames(1);
    z->抗性_生命值 = 40;
    frames(1);
    EXPECT_EQ(z->抗性_生命值_状态, 2);
    EXPECT_TRUE(ai(z)->状态_愤怒);
    for (const char* s : {"眼镜", "报纸右手", "报纸", "右眼"}) EXPECT_EQ(slot(z, s), -1) << s;
    std::vector<std::string> limbs;
    for (auto* l : live<game::Data_断肢主属性>()) limbs.push_back(l->gameObject().name());
    EXPECT_EQ(limbs, (std::vector<std::string>{"测试断臂", "测试断头", "测试断眼镜"}));
    // The head shows its stump on every corpse frame, even if something else set it.
    skeleton(z)->setSlotDisplay("眼镜", 0);
    frames(1);
    EXPECT_EQ(slot(z, "眼镜"), -1);
    Data_单位主属性* plant = stake(2.2f);
    ASSERT_TRUE(frameUntil([&] { return state(z) == "attack_fn"; }, 120));
    frames(60);
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000);
}

TEST_F(NewspaperZombie, NeitherStunsNorStrongHitsStopIt) {
    Data_单位主属性* z = reader(5);
    frames(1);
    z->状态_晕厥 = 2;
    game::伤害参数 A;
    A.力度 = 1000;
    for (const char* s : {"walk", "attack", "walk_fn", "fn"}) {
        z->动画_当前动画 = s;
        z->动画_播放动画 = s;
        ai(z)->事件响应_伤害(A);
        EXPECT_EQ(state(z), s);
    }
    z->动画_当前动画 = "walk";
    const float x = z->transform().position().x;
    frames(10);
    EXPECT_EQ(state(z), "walk");
    EXPECT_LT(z->transform().position().x, x);
}

TEST_F(NewspaperZombie, WithoutAGearNameItNeverEnragesAndLeavesThePaperAlone) {
    Data_单位主属性* z = reader(5, [](Data_单位主属性& r) {
        r.抗性_防具 = "";
        r.抗性_防具_生命值 = 0;
    });
    frames(10);
    EXPECT_FALSE(ai(z)->状态_愤怒);
    EXPECT_EQ(state(z), "walk");
    EXPECT_EQ(slot(z, "报纸"), 0);
    EXPECT_EQ(z->抗性_防具_生命值状态, 0);
}

}  // namespace
}  // namespace fight_test
