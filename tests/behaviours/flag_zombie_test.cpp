// The flag zombie: the rally's reach and kinds, and its end at corpse health.

#include "behaviours/zombies/flag_zombie.h"

#include "fight_fixture.h"
#include "presentation/animation_sound.h"

namespace fight_test {
namespace {

class FlagZombie : public FightScene {
protected:
    Data_单位主属性* flag(float x, int row) { return unit("测试旗帜僵尸", x, row); }
    static void named(Data_单位主属性& r, const char* name) { r.属性_名字 = name; }
};

TEST_F(FlagZombie, RalliesTheCommonKindsOfItsCampOnEveryRowAndNoOthers) {
    Data_单位主属性* f = flag(8, 3);
    Data_单位主属性* plain = zombie(1, 6);                                                   // far away, another row
    Data_单位主属性* cone = zombie(5, 2, [](Data_单位主属性& r) { named(r, "路障僵尸"); });  // gear kinds by name
    Data_单位主属性* bucket = zombie(5, 4, [](Data_单位主属性& r) { named(r, "铁桶僵尸"); });
    Data_单位主属性* paper = unit("测试读报僵尸", 5, 1);
    Data_单位主属性* rugby = unit("测试橄榄球僵尸", 5, 5);
    Data_单位主属性* traitor = stake(3, 2, [](Data_单位主属性& r) { named(r, "普通僵尸"); });  // the other camp
    Data_单位主属性* corpse = zombie(6, 1, [](Data_单位主属性& r) { r.抗性_生命值 = 0; });
    manager->单位集_添加(5, plain);  // listed twice: the same 3 s, not 6
    frames(5);
    for (Data_单位主属性* r : {f, plain, cone, bucket}) {
        EXPECT_GT(r->状态_旗帜, 2.9f) << r->属性_名字;
        EXPECT_LE(r->状态_旗帜, 3.0f) << r->属性_名字;
        EXPECT_FLOAT_EQ(r->状态_移动动画, 1.4f) << r->属性_名字;
    }
    for (Data_单位主属性* r : {paper, rugby, traitor, corpse}) EXPECT_FLOAT_EQ(r->状态_旗帜, 0) << r->属性_名字;
    // The flag zombie itself walks 0.4 faster.
    EXPECT_NEAR(f->移动_当前速度, 1.4f * 0.5f / 60, 1e-5f);
}

TEST_F(FlagZombie, TheRallyStopsAtCorpseHealthAndRunsOutWithinThreeSeconds) {
    Data_单位主属性* f = flag(8, 3);
    Data_单位主属性* plain = zombie(8, 1);
    frames(5);
    ASSERT_GT(plain->状态_旗帜, 2.9f);
    f->抗性_生命值 = f->抗性_生命值_尸体;
    frames(60);
    EXPECT_LT(plain->状态_旗帜, 2.1f);
    frames(125);
    EXPECT_LE(plain->状态_旗帜, 0);
    EXPECT_FLOAT_EQ(plain->状态_移动动画, 1);
}

TEST_F(FlagZombie, OnRowZeroItNeitherTargetsNorRallies) {
    Data_单位主属性* f = flag(0.5f, 0);
    Data_单位主属性* plain = zombie(8, 1);
    Data_单位主属性* plant = stake(0, 1);
    frames(10);
    EXPECT_FLOAT_EQ(plain->状态_旗帜, 0);
    EXPECT_FLOAT_EQ(f->状态_旗帜, 0);
    EXPECT_EQ(f->判断_当前目标.get(), nullptr);
    (void)plant;
}

// The rally call comes from the flag-bearer's walk by message: its clips take
// turns, and calls within the interval are silent.
TEST_F(FlagZombie, AnAnimationSoundTakesTurnsAndKeepsItsInterval) {
    auto* s = scene.createObject("骨骼")->addComponent<game::Data_动画音效>();
    for (const char* clip : {"咬", "断"}) s->音效.push_back({clip, index.find<engine::AudioClip>(clip)});
    s->间隔 = 1;
    frames(1);
    s->gameObject().sendMessage(engine::MethodId("音效_播放"));
    s->音效_播放();  // at once again: silent
    EXPECT_EQ(sounds("咬"), 1);
    EXPECT_EQ(sounds("断"), 0);
    frames(61);
    s->音效_播放();
    EXPECT_EQ(sounds("断"), 1);
}

}  // namespace
}  // namespace fight_test
