// The sunflower: its sun from the skill timer (game speed, size, what the
// pickup is given), its strike on an enemy in reach in front, which of the
// two goes first, and a stun that cancels a sun under way.

#include "behaviours/plants/sunflower.h"

#include "combat/output.h"
#include "fight_fixture.h"
#include "resources/sun_pickup.h"

using game::AI_向日葵;
using game::Data_阳光;

namespace fight_test {
namespace {

class Sunflower : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        // Planted in the sandbox: no "redy", so the timings start at once.
        ui = sandboxUi();
        ui->属性_阳光 = 0;
    }
    Data_单位主属性* flower(float x = 0, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试向日葵", x, row, setup); }
    // An enemy target that does nothing back.
    Data_单位主属性* enemy(float x, int row = 1) {
        return stake(x, row, [](Data_单位主属性& r) { r.判断_阵营 = 2; });
    }
    std::vector<Data_阳光*> suns() const { return live<Data_阳光>(); }
    // Suns made so far: those in the purse (a produced sun collects itself
    // where it lands) and those still hopping.
    int made() const {
        int n = ui->属性_阳光 / 25;
        for (const Data_阳光* s : suns()) n += s->属性_阳光类型 == game::类型_阳光类型::生产;
        return n;
    }
    game::Manager_UI管理器* ui = nullptr;
    static float lost(const Data_单位主属性* u) { return u->抗性_生命值_上限 - u->抗性_生命值; }
};

TEST_F(Sunflower, MakesASunWorth25EachTimeItsTimerFillsAtAnySize) {
    Data_单位主属性* f = flower(-2, 1, [](Data_单位主属性& r) { r.属性_尺寸 = 2; });
    auto* ai = behaviour<AI_向日葵>(f);
    ASSERT_TRUE(frameUntil([&] { return !suns().empty(); }, 60 * 12));
    // 10 s of timer, then the spell's half second to its "SPELL".
    EXPECT_NEAR(scene.time().time, 10.5f, 0.25f);
    EXPECT_EQ(ai->技能_间隔, 0);
    Data_阳光* s = suns()[0];
    EXPECT_EQ(s->属性_阳光值, 25);  // the template says 50: the flower's value stands
    EXPECT_EQ(s->属性_阳光类型, game::类型_阳光类型::生产);
    EXPECT_EQ(s->位置_Y落点, f->transform().position().y);
    EXPECT_EQ(s->transform().localScale(), engine::Vec2(2, 2));
    EXPECT_EQ(sounds("产"), 1);
    // Thrown up from above the flower, a little to one side or the other.
    EXPECT_GE(s->速度_X速度, -3);
    EXPECT_LE(s->速度_X速度, 3);
    EXPECT_GT(s->transform().position().y, f->transform().position().y + 0.8f - 0.05f);
    // With nothing in reach it only ever makes suns.
    frames(60 * 21);
    EXPECT_EQ(made(), 3);
    EXPECT_EQ(ui->属性_阳光 % 25, 0);
    EXPECT_EQ(sounds("射"), 0);
}

TEST_F(Sunflower, TheSunTimerFollowsGameSpeedAndTheAttackAnimationSpeed) {
    struct Case {
        float gameSpeed;
        float attackAnimation;
        int suns;
    };
    // 12 s of frames: at speed 1 one sun (10 s), at 2 or with a doubled attack
    // animation two (5 s each), frozen at 0.
    const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {0, 1, 0}, {1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game speed " << c.gameSpeed << ", attack animation " << c.attackAnimation);
        manager->游戏属性_游戏速度 = c.gameSpeed;
        // Ten boxing-cabbage stacks double the attack-animation speed.
        Data_单位主属性* f = flower(-2, 0, [&](Data_单位主属性& r) { r.状态_Buff_拳击白菜 = (c.attackAnimation - 1) * 10; });
        frames(60 * 12);
        EXPECT_EQ(made(), c.suns);
        for (Data_阳光* s : suns()) scene.destroy(&s->gameObject());
        ui->属性_阳光 = 0;
        scene.destroy(&f->gameObject());
        frames(1);
    }
}

TEST_F(Sunflower, StrikesOnlyAnEnemyInReachInFront) {
    struct Case {
        const char* name;
        float dx;
        bool struck;
    };
    // Reach 0.7 past the enemy's edge (0.3): up to 1.0 from the flower.
    const Case cases[] = {{"in reach in front", 0.9f, true}, {"beyond reach", 1.1f, false}, {"behind", -0.5f, false}};
    for (float facing : {1.0f, -1.0f})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", facing " << facing);
            Data_单位主属性* f = flower(0, 1, [&](Data_单位主属性& r) { r.移动_前进方向 = facing; });
            Data_单位主属性* e = enemy(c.dx * facing);
            const int before = sounds("射");
            frames(132);  // the first strike comes after 1.5 s and the swing
            EXPECT_EQ(lost(e) > 0, c.struck);
            EXPECT_EQ(sounds("射") > before, c.struck);
            scene.destroy(&f->gameObject());
            scene.destroy(&e->gameObject());
            frames(1);
        }
}

TEST_F(Sunflower, TheStrikeFillsTheMessageFromTheRecord) {
    Data_单位主属性* f = flower(0, 1, [](Data_单位主属性& r) {
        r.攻击_伤害 = 10;
        r.攻击_破甲比例 = 0.2f;
        r.攻击_防具穿透 = 0.5f;
    });
    Data_单位主属性* e = enemy(0.5f);
    frames(1);
    f->状态_附加_攻击伤害 = 4;  // the record resets these each frame: set them for the strike alone
    f->状态_修正_攻击伤害 = 2;
    f->判断_当前目标 = e;
    // Damage (10 + 4) × 2, a fifth past the armour-free stake's armour and the rest as well.
    behaviour<AI_向日葵>(f)->响应_事件响应("frameEvent", "ATTACK");
    EXPECT_NEAR(lost(e), (10 + 4) * 2 * 0.2f + (1 - 0.2f) * 28, 1e-3f);
    EXPECT_GE(f->攻击_间隔, -0.1f);
    EXPECT_LE(f->攻击_间隔, 0.1f);
}

TEST_F(Sunflower, AStrikeReadyWithTheSunGoesFirstAndTheSunFollows) {
    Data_单位主属性* f = flower(0);
    auto* ai = behaviour<AI_向日葵>(f);
    Data_单位主属性* e = enemy(0.5f);
    frames(1);
    ai->技能_间隔 = ai->技能_间隔上限;
    f->攻击_间隔 = f->攻击_间隔上限;
    f->判断_当前目标 = e;
    frames(1);
    EXPECT_EQ(state(f), "attack");
    ASSERT_TRUE(frameUntil([&] { return state(f) != "attack"; }, 120));
    EXPECT_GT(lost(e), 0);
    EXPECT_TRUE(suns().empty());
    frames(1);
    EXPECT_EQ(state(f), "spell");
    ASSERT_TRUE(frameUntil([&] { return !suns().empty(); }, 120));
}

TEST_F(Sunflower, AStunBeforeTheSpellEventCancelsTheSunUntilItEnds) {
    Data_单位主属性* f = flower(0);
    auto* ai = behaviour<AI_向日葵>(f);
    frames(1);
    ai->技能_间隔 = ai->技能_间隔上限;
    frames(1);
    ASSERT_EQ(state(f), "spell");
    game::输出::输出_状态(f, "晕厥", 2);
    frames(1);
    EXPECT_EQ(state(f), "yj");
    frames(60);
    EXPECT_TRUE(suns().empty());
    EXPECT_GE(ai->技能_间隔, ai->技能_间隔上限);  // still full
    ASSERT_TRUE(frameUntil([&] { return !suns().empty(); }, 180));
    EXPECT_GT(scene.time().time, 2.0f);
}

}  // namespace
}  // namespace fight_test
