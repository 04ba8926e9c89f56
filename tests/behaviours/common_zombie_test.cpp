// The common zombie on the behaviour frame: walking and biting, the limb and
// gear stages, the corpse, flinches, stuns, scans and game speed.

#include "behaviours/zombies/common_zombie.h"

#include "combat/output.h"
#include "fight_fixture.h"
#include "presentation/severed_limb.h"

using game::AI_普通僵尸;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::伤害参数;
using game::输出;

namespace fight_test {
namespace {

// Zombies walk towards -x and plants are passive stakes. Tests of fresh wounds let one frame pass
// before they change the health, so that the zombie has started: wounds set up earlier count as
// old ones and throw no limbs.
class CommonZombie : public FightScene {
protected:
    // A hit whose whole damage lands on the body (armour break 1).
    static void hit(Data_单位主属性* target, float damage, float force = 0, 伤害_属性类型 element = 伤害_属性类型::物理) {
        输出::输出_伤害(&target->gameObject(), nullptr, damage, force, 0, 1, element, 伤害_弹药类型::射击, 1, 0);
    }
    // Names come in the order live() returns them, which the tests compare with the order arm,
    // head, gear.
    std::vector<std::string> limbNames() const {
        std::vector<std::string> out;
        for (auto* l : live<game::Data_断肢主属性>()) out.push_back(l->gameObject().name());
        return out;
    }
    // The share is the part of the 300 gear health that is left; 0 makes gear that is broken
    // before the zombie starts.
    static void cone(Data_单位主属性& r, float share) {
        r.抗性_防具 = "路障";
        r.抗性_防具_生命值上限 = 300;
        r.抗性_防具_生命值 = 300 * share;
        r.抗性_防具_力度 = 10;
    }
    // A zombie with a stake in reach and a full attack timer.
    Data_单位主属性* biter(Data_单位主属性*& plant, const std::function<void(Data_单位主属性&)>& setup = {}) {
        // From 0.5 the edge distance is 0.5 - 0.3 = 0.2, inside the reach of 0.3, so with a full
        // timer the zombie can bite without walking. The plant goes back through the reference
        // because the zombie is the return value.
        plant = stake(0);
        return zombie(0.5f, 1, [&](Data_单位主属性& r) {
            r.攻击_间隔 = r.攻击_间隔上限;
            if (setup) setup(r);
        });
    }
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
    // Stopped in reach: edge distance x - 0.3 against reach 0.3.
    EXPECT_LE(z->transform().position().x, 0.6f + 1e-3f);
    // The lower bound leaves 0.05, six frames of walking at 0.5 / 60 each, for the zombie to
    // notice the plant and stop.
    EXPECT_GT(z->transform().position().x, 0.55f);
    EXPECT_EQ(z->移动_当前速度, 0);
    EXPECT_EQ(z->判断_当前目标.get(), plant);
    ASSERT_TRUE(frameUntil([&] { return plant->抗性_生命值 < 1000; }, 120));
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 950);
    EXPECT_EQ(sounds("咬"), 1);
    // The bite restarted the timer near 0, and the bite ends in "stand".
    EXPECT_LE(z->攻击_间隔, 0.1f + 1.0f / 60);
    EXPECT_TRUE(frameUntil([&] { return state(z) == "stand"; }, 120));
}

TEST_F(CommonZombie, LosesItsArmAtHalfHealthEqualityIncluded) {
    // Corpse 50, max 200: the arm goes at 125.
    for (float health : {126.0f, 125.0f}) {
        SCOPED_TRACE(health);
        Data_单位主属性* z = zombie(5);
        frames(1);
        z->抗性_生命值 = health;
        frames(1);
        // Half is measured between corpse health and maximum, 50 + (200 - 50) / 2 = 125, and not
        // as half of 200.
        const bool lost = health <= 125;
        EXPECT_EQ(z->抗性_生命值_状态, lost ? 1 : 0);
        // The arm slot switches to its second picture, while the parts below it are hidden with
        // -1.
        EXPECT_EQ(slot(z, "右胳膊"), lost ? 1 : 0);
        EXPECT_EQ(slot(z, "右小胳膊"), lost ? -1 : 0);
        EXPECT_EQ(slot(z, "右手"), lost ? -1 : 0);
        scene.destroy(&z->gameObject());
        frames(1);
    }
    EXPECT_EQ(sounds("断"), 1);
    EXPECT_EQ(limbNames(), std::vector<std::string>{"测试断臂"});
}

TEST_F(CommonZombie, OneHitBelowCorpseHealthTakesArmAndHeadOnTheSameFrame) {
    Data_单位主属性* z = zombie(5);
    frames(1);
    // 200 - 170 = 30 passes both marks, 125 and 50, in one step. The arm stage must still run on
    // the way to the head, or its sound and limb would be missing.
    hit(z, 170);
    EXPECT_FLOAT_EQ(z->抗性_生命值, 30);
    frames(1);
    EXPECT_EQ(z->抗性_生命值_状态, 2);
    EXPECT_EQ(slot(z, "右胳膊"), 1);
    EXPECT_EQ(slot(z, "头部"), 1);
    for (const char* s : {"右小胳膊", "右手", "右眼", "右眼珠", "左眼", "左眼珠", "嘴", "头窝", "头发"}) EXPECT_EQ(slot(z, s), -1) << s;
    EXPECT_EQ(sounds("断"), 2);
    ASSERT_EQ(limbNames(), (std::vector<std::string>{"测试断臂", "测试断头"}));
    // Pictures start on the body (arm at 高度 + 身高 - 1, head at 高度 + 身高),
    // mirrored like the zombie, and fall to its ground line.
    auto limbs = live<game::Data_断肢主属性>();
    EXPECT_FLOAT_EQ(limbs[0]->Y落点, rowY(1));
    engine::Transform& arm = limbs[0]->图像->transform();
    EXPECT_EQ(arm.localScale(), engine::Vec2(-1, 1));
    EXPECT_GT(arm.position().y, rowY(1) + 0.5f);
    EXPECT_GT(limbs[1]->图像->transform().position().y, arm.position().y + 0.9f);
}

TEST_F(CommonZombie, LimbsLostBeforeTheFirstStartAreShownButNotThrown) {
    // Placed already wounded (sandbox statistics): the arm falls silently; the
    // head's sound plays even so, as the head always announces itself.
    Data_单位主属性* z = zombie(5, 1, [](Data_单位主属性& r) { r.抗性_生命值 = 40; });
    frames(1);
    EXPECT_EQ(z->抗性_生命值_状态, 2);
    EXPECT_EQ(sounds("断"), 1);
    EXPECT_TRUE(limbNames().empty());
}

TEST_F(CommonZombie, ACorpseDecaysToZeroInFourSecondsAndItsDeathAnimationRemovesIt) {
    Data_单位主属性* z = zombie(5);
    frames(1);
    // 50 equals the corpse health, and equality already makes it a corpse. It then loses 50 in
    // about 240 frames, 12.5 a second.
    z->抗性_生命值 = 50;
    // The handle turns false when the object goes, whereas z would dangle.
    const engine::ObjectRef handle(&z->gameObject());
    int n = 0;
    while (z->抗性_生命值 > 0 && n < 400) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n, 240, 2);
    frames(1);
    EXPECT_EQ(state(z), "death");
    ASSERT_TRUE(frameUntil([&] { return !handle; }, 120));
    EXPECT_EQ(sounds("倒"), 1);
}

TEST_F(CommonZombie, WithCorpseHealthZeroTheHeadGoesOnlyAtZeroAndItDiesAtOnce) {
    Data_单位主属性* z = zombie(5, 1, [](Data_单位主属性& r) { r.抗性_生命值_尸体 = 0; });
    frames(1);
    // With corpse health 0 the arm's mark is 100, so 1 is past it, but the head waits for 0.
    z->抗性_生命值 = 1;
    frames(30);
    EXPECT_EQ(z->抗性_生命值_状态, 1);
    EXPECT_FLOAT_EQ(z->抗性_生命值, 1);  // no decay above 0
    z->抗性_生命值 = 0;
    frames(1);
    EXPECT_EQ(z->抗性_生命值_状态, 2);
    EXPECT_EQ(state(z), "death");
    EXPECT_FLOAT_EQ(z->抗性_生命值, 0);
}

TEST_F(CommonZombie, ACorpseBitesAgainAndAgainWithoutHarmOrSound) {
    Data_单位主属性* plant = nullptr;
    Data_单位主属性* z = biter(plant, [](Data_单位主属性& r) { r.抗性_生命值 = 45; });
    int bites = 0;
    std::string last;
    // At 12.5 a second a health of 45 lasts 3.6 seconds, about 216 frames, so 180 frames of biting
    // fit in before death.
    for (int i = 0; i < 180 && state(z) != "death"; ++i) {
        frames(1);
        if (state(z) == "attack" && last != "attack") ++bites;
        last = state(z);
    }
    EXPECT_GE(bites, 2);
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000);
    EXPECT_EQ(sounds("咬"), 0);
    // A harmless bite does not restart the timer; as it stays full, the corpse can go straight
    // into the next bite.
    EXPECT_GE(z->攻击_间隔, z->攻击_间隔上限);
}

TEST_F(CommonZombie, UnableToAttackItAlternatesBetweenAttackAndStandAndNeverBites) {
    Data_单位主属性* plant = nullptr;
    Data_单位主属性* z = biter(plant, [](Data_单位主属性& r) { r.状态_无法攻击 = true; });
    frames(5);
    std::string previous = state(z);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // The state must change on every single frame: with a full timer and a plant in reach
        // "stand" leads to "attack", and being unable to attack leads straight back.
        EXPECT_NE(state(z), previous) << "frame " << i;
        EXPECT_TRUE(state(z) == "attack" || state(z) == "stand") << state(z);
        previous = state(z);
    }
    EXPECT_FLOAT_EQ(plant->抗性_生命值, 1000);
}

TEST_F(CommonZombie, GearShowsItsStageFromTheFirstFrame) {
    struct Case {
        const char* gear;
        float share;
        int stage;
        int display;
        // 1 for whole gear, 0.5 at stage 2, 0.25 at stage 3, and 1 again once the gear is broken.
        float modifier;
    };
    const Case cases[] = {
        {"路障", 1.0f, 1, 0, 1},
        {"路障", 0.5f, 2, 1, 0.5f},  // straight to stage 2, not through 1
        {"铁桶", 0.2f, 3, 5, 0.25f},
        {"铁桶", 0.0f, 4, -1, 1},  // broken before it started: no sound, no thrown gear
        {"", 1.0f, 0, 0, 1},       // no gear name: the slot is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gear) + " " + std::to_string(c.share));
        Data_单位主属性* z = zombie(5, 1, [&](Data_单位主属性& r) {
            cone(r, c.share);
            // Written after cone(), which puts 路障 into the same field.
            r.抗性_防具 = c.gear;
        });
        frames(1);
        EXPECT_EQ(z->抗性_防具_生命值状态, c.stage);
        EXPECT_EQ(slot(z, "防具"), c.display);
        EXPECT_FLOAT_EQ(z->状态_防具损坏修正, c.modifier);
        scene.destroy(&z->gameObject());
        frames(1);
    }
    EXPECT_EQ(sounds("断"), 0);
    EXPECT_TRUE(limbNames().empty());
}

TEST_F(CommonZombie, TheHeadTakesTheGearWithItOnTheSameFrame) {
    Data_单位主属性* z = zombie(5, 1, [](Data_单位主属性& r) { cone(r, 1); });
    frames(1);
    // 40 is below the corpse health of 50, so the head goes, and losing it takes the gear from a
    // full 300 to 0. The three sounds belong to arm, head and gear.
    z->抗性_生命值 = 40;
    frames(1);
    EXPECT_FLOAT_EQ(z->抗性_防具_生命值, 0);
    EXPECT_EQ(z->抗性_防具_生命值状态, 4);
    EXPECT_EQ(slot(z, "防具"), -1);
    EXPECT_EQ(sounds("断"), 3);
    EXPECT_EQ(limbNames(), (std::vector<std::string>{"测试断臂", "测试断头", "测试断防具"}));
    // Stage 4 is entered once: nothing more while the gear stays broken.
    frames(10);
    EXPECT_EQ(sounds("断"), 3);
}

TEST_F(CommonZombie, APhysicalHitOnHoldingGearSoundsAndEatsSomeForce) {
    Data_单位主属性* z = zombie(5, 1, [](Data_单位主属性& r) { cone(r, 1); });
    frames(1);
    hit(z, 10, 25, 伤害_属性类型::魔法);
    EXPECT_EQ(sounds("甲"), 0);
    hit(z, 10, 25);  // 25 - gear poise 10 is below the poise of 20
    EXPECT_EQ(sounds("甲"), 1);
    EXPECT_EQ(state(z), "walk");
    hit(z, 10, 31);
    EXPECT_EQ(state(z), "hit");
    // The record handles the hit first: the one that breaks the gear plays no gear sound.
    hit(z, 1000);
    // Still two, from the physical hits of force 25 and 31.
    EXPECT_EQ(sounds("甲"), 2);
}

TEST_F(CommonZombie, FlinchRules) {
    struct Case {
        const char* before;
        float force;
        const char* after;
        bool restarted;
    };
    // Poise 20, no gear.
    const Case cases[] = {
        {"walk", 20, "walk", false},  // equal to the poise: nothing
        {"walk", 21, "hit", true},
        {"hit", 30, "hit", true},     // a second hit restarts the flinch
        {"hit", 41, "bhit", true},    // above twice the poise: heavy, even from "hit"
        {"bhit", 30, "bhit", false},  // a light hit does not interrupt a heavy flinch
        {"bhit", 41, "bhit", true},
        {"death", 100, "death", false},  // the dying do not flinch
    };
    Data_单位主属性* z = zombie(5);
    frames(1);
    auto* ai = behaviour<AI_普通僵尸>(z);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.force));
        // Both fields are set so that the case starts as if the animation had been playing. A
        // restart shows as 动画_播放动画 being emptied, which is how "hit" after "hit" is told from no
        // reaction.
        z->动画_当前动画 = c.before;
        z->动画_播放动画 = c.before;
        伤害参数 A;
        A.力度 = c.force;
        // Called directly with nothing but a force, so no damage is dealt and the force is
        // compared with 20 and 40 alone.
        ai->事件响应_伤害(A);
        EXPECT_EQ(state(z), c.after);
        EXPECT_EQ(z->动画_播放动画.empty(), c.restarted);
    }
}

TEST_F(CommonZombie, StrongHitsOnADyingZombieDoNotKeepItAlive) {
    Data_单位主属性* z = zombie(5);
    frames(1);
    z->抗性_生命值 = 0;
    const engine::ObjectRef handle(&z->gameObject());
    frames(1);
    ASSERT_EQ(state(z), "death");
    int n = 0;
    // The handle is tested before each hit, since z must not be touched once the death animation
    // has removed it. If the hits kept restarting that animation, the loop would run to its limit
    // of 300.
    for (; handle && n < 300; ++n) {
        hit(z, 0, 1000);
        frames(1);
    }
    EXPECT_FALSE(handle) << "still there after " << n << " frames of hits";
    EXPECT_LT(n, 90);
}

TEST_F(CommonZombie, AStunHoldsYjAndTheAttackTimer) {
    Data_单位主属性* z = zombie(5);
    frames(1);
    z->状态_晕厥 = 0.5f;
    const float timer = z->攻击_间隔;
    const float x = z->transform().position().x;
    // 10 frames are inside the 30 that half a second lasts; the 30 after them take it past the
    // end.
    frames(10);
    EXPECT_EQ(state(z), "yj");
    EXPECT_FLOAT_EQ(z->攻击_间隔, timer);
    EXPECT_FLOAT_EQ(z->transform().position().x, x);
    frames(30);
    EXPECT_NE(state(z), "yj");
    EXPECT_GT(z->攻击_间隔, timer);
}

TEST_F(CommonZombie, OnlyAGearlessZombieBitingHardArmourStunsItselfAboutOneTimeInFour) {
    struct Case {
        const char* name;
        float armour, targetGear, targetGearHealth, ownGearHealth;
        int low, high;  // stuns out of 2000
    };
    // The two armours add up, the gear's while its health is above 0: 5 + 5 reaches the 10 that is
    // enough, 9 does not. One in four of 2000 is 500, and 80 either way is about four standard
    // deviations.
    const Case cases[] = {
        {"armour 10", 10, 0, 0, 0, 420, 580},
        {"armour 9", 9, 0, 0, 0, 0, 0},
        {"armour 5 + holding gear 5", 5, 5, 10, 0, 420, 580},
        {"armour 5 + broken gear 5", 5, 5, 0, 0, 0, 0},
        {"own gear holds", 10, 0, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* plant = stake(0, 1, [&](Data_单位主属性& r) {
            r.抗性_护甲 = c.armour;
            r.抗性_防具_护甲 = c.targetGear;
            r.抗性_防具_生命值 = c.targetGearHealth;
        });
        Data_单位主属性* z = zombie(0.5f, 1, [&](Data_单位主属性& r) { r.抗性_防具_生命值 = c.ownGearHealth; });
        frames(1);
        z->判断_当前目标 = plant;
        auto* ai = behaviour<AI_普通僵尸>(z);
        int stuns = 0;
        for (int i = 0; i < 2000; ++i) {
            // Cleared each time, or one stun would be counted again on later turns.
            z->状态_晕厥 = 0;
            ai->响应_事件响应("frameEvent", "ATTACK_T");
            if (z->状态_晕厥 > 0) {
                EXPECT_FLOAT_EQ(z->状态_晕厥, 4);
                ++stuns;
            }
        }
        EXPECT_GE(stuns, c.low);
        EXPECT_LE(stuns, c.high);
        scene.destroy(&z->gameObject());
        scene.destroy(&plant->gameObject());
        frames(1);
    }
}

TEST_F(CommonZombie, OfTwoEquallyNearPlantsTheFirstFoundStaysUntilANearerOneComes) {
    Data_单位主属性* first = stake(0);
    // At the same distance as the first, so a scan that let a tie win would switch to this one.
    Data_单位主属性* second = stake(0);
    Data_单位主属性* z = zombie(0.5f);
    frames(5);
    EXPECT_EQ(z->判断_当前目标.get(), first);
    Data_单位主属性* nearer = stake(0.4f);
    frames(2);
    EXPECT_EQ(z->判断_当前目标.get(), nearer);
    // Destroyed meanwhile: absent, and the next scan picks the next nearest.
    scene.destroy(&nearer->gameObject());
    frames(2);
    EXPECT_EQ(z->判断_当前目标.get(), first);
    (void)second;
}

TEST_F(CommonZombie, TargetTestRefusesWhatItCannotBite) {
    struct Case {
        const char* name;
        std::function<void(Data_单位主属性&)> setup;
        float x;
    };
    // Seen from 0.5, a stake at 0 is at edge distance 0.2 and in reach, so each of those is
    // refused for its own reason. At -0.2 the edge distance is about 0.4, past the reach of 0.3,
    // and 1 lies behind a zombie facing -x.
    const Case cases[] = {
        {"same camp", [](Data_单位主属性& r) { r.判断_阵营 = 2; }, 0},
        {"dead", [](Data_单位主属性& r) { r.抗性_生命值 = 0; }, 0},
        {"undetectable", [](Data_单位主属性& r) { r.无法检测_真实 = true; }, 0},
        {"invisible", [](Data_单位主属性& r) { r.无法检测_隐形 = true; }, 0},
        {"melee-proof", [](Data_单位主属性& r) { r.无法检测_近战 = true; }, 0},
        {"prone", [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::伏地; }, 0},
        {"flying", [](Data_单位主属性& r) { r.判断_碰撞类型 = game::单位_碰撞类型::飞行; }, 0},
        {"behind", [](Data_单位主属性&) {}, 1},
        {"out of reach", [](Data_单位主属性&) {}, -0.2f},
        {"other row", [](Data_单位主属性& r) { r.判断_行 = 2; }, 0},
    };
    Data_单位主属性* z = zombie(0.5f);
    frames(1);
    auto* ai = behaviour<AI_普通僵尸>(z);
    for (const Case& c : cases) {
        Data_单位主属性* u = stake(c.x, 0, c.setup);
        // A setup that chose row 2 keeps it; the rest go to the zombie's row, so that their row is
        // not what refuses them.
        if (u->判断_行 == 0) u->判断_行 = 1;
        EXPECT_FALSE(ai->判断_目标判断(*u)) << c.name;
    }
    // The counterpart of the table: in the same row and within reach, these three collision types
    // must be accepted.
    for (auto t : {game::单位_碰撞类型::地面, game::单位_碰撞类型::低矮, game::单位_碰撞类型::低空}) {
        Data_单位主属性* u = stake(0.1f, 0, [&](Data_单位主属性& r) {
            r.判断_碰撞类型 = t;
            r.判断_行 = 1;
        });
        EXPECT_TRUE(ai->判断_目标判断(*u)) << static_cast<int>(t);
    }
}

TEST_F(CommonZombie, AtGameSpeedZeroItStandsStillButStillScans) {
    Data_单位主属性* z = zombie(2);
    frames(2);
    manager->游戏属性_游戏速度 = 0;
    const float x = z->transform().position().x;
    const float timer = z->攻击_间隔;
    frames(60);
    EXPECT_FLOAT_EQ(z->transform().position().x, x);
    EXPECT_FLOAT_EQ(z->攻击_间隔, timer);
    EXPECT_FLOAT_EQ(skeleton(z)->timeScale, 0);
    // The edge distance is 0.2, in reach. Scans do not depend on game speed, so two frames are
    // enough to find the plant even at 0.
    Data_单位主属性* plant = stake(x - 0.5f);
    frames(2);
    EXPECT_EQ(z->判断_当前目标.get(), plant);
}

TEST_F(CommonZombie, EmptySoundListsPlayNothing) {
    Data_单位主属性* plant = nullptr;
    Data_单位主属性* z = biter(plant, [](Data_单位主属性& r) { cone(r, 1); });
    auto* ai = behaviour<AI_普通僵尸>(z);
    // The rest of the test passes through a bite, a hit on gear, lost limbs and the fall, so each
    // of the four emptied lists is reached when a sound is due.
    ai->音效_攻击.clear();
    ai->音效_断肢.clear();
    ai->音效_防具.clear();
    ai->音效_倒地.clear();
    ASSERT_TRUE(frameUntil([&] { return plant->抗性_生命值 < 1000; }, 200));
    hit(z, 10);
    z->抗性_生命值 = 1;
    const engine::ObjectRef handle(&z->gameObject());
    ASSERT_TRUE(frameUntil([&] { return !handle; }, 200));
    for (const char* clip : {"咬", "断", "甲", "倒"}) EXPECT_EQ(sounds(clip), 0) << clip;
}

}  // namespace
}  // namespace fight_test
