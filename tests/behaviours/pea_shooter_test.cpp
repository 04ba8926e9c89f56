// The pea shooter and the pea warrior: levels and badge, first state, target
// choice, the shot and its pea, the big pea, flinches, and a zombie shot dead.

#include "behaviours/plants/pea_shooter.h"

#include <cmath>

#include "behaviours/plants/pea_warrior.h"
#include "cards_ui/battle_ui_manager.h"
#include "combat/output.h"
#include "fight_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/effect_animation.h"
#include "projectiles/projectile_record.h"

using game::AI_豌豆射手;
using game::AI_豌豆战士;
using game::Data_子弹主属性;
using game::伤害参数;

namespace fight_test {
namespace {

// Plants built through setup already hold its values when their first frame runs, so a test can
// start one at any level, timer or facing. Row 0, used by several tests, keeps a plant out of the
// numbered rows when only its own state matters.
class PeaShooter : public FightScene {
protected:
    Data_单位主属性* shooter(float x = -3, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试豌豆射手", x, row, setup); }
    Data_单位主属性* warrior(float x = -3, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) { return unit("测试豌豆战士", x, row, setup); }
    // The battle UI manager with the two flags plants read; its own frame is
    // not run here.
    void battleUi(bool sandbox, bool promotion) {
        auto* ui = scene.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
        ui->setEnabled(false);
        ui->沙盒_沙盒模式 = sandbox;
        ui->被动技能_晋升 = promotion;
    }
    // Sends the attack frame event straight to the behaviour, so a shot needs no target, full
    // timer or attack animation. The pea exists as soon as this returns; callers run one frame
    // beforehand so that the plant has started and its level's modifiers are in the record.
    static void fire(Data_单位主属性* plant) { behaviour<game::行为框架>(plant)->响应_事件响应("frameEvent", "ATTACK"); }
    // Peas come in order of creation: the warrior test takes index 1 as the newer of two.
    std::vector<Data_子弹主属性*> peas() const { return live<Data_子弹主属性>(); }
};

// Jumping several levels in one frame must announce each level passed, not each update: 1500
// experience takes a new plant from 0 to 4 and is expected to give four sounds and four effects.
TEST_F(PeaShooter, LevelsRiseAtTheThresholdsWithOneSoundAndEffectEach) {
    struct Case {
        float experience;
        float level;
        int rises;
    };
    // 299 and 300 pin the first threshold from both sides; 999 shows that level 3 needs more than
    // that.
    const Case cases[] = {{299, 0, 0}, {300, 1, 1}, {999, 2, 2}, {1500, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        Data_单位主属性* p = shooter(-3, 0);
        auto* ai = behaviour<AI_豌豆射手>(p);
        // Named pictures let the badge checks below tell which level's image was chosen.
        ai->图像_1级.name = "一级";
        ai->图像_4级.name = "四级";
        frames(1);
        // Sounds add up over the whole test, so only the difference belongs to this case. The
        // effects are counted outright, which works because each case waits for its own to
        // disappear.
        const int soundsBefore = sounds("升");
        p->经验_经验值 = c.experience;
        frames(1);
        EXPECT_EQ(p->经验_等级, c.level);
        EXPECT_EQ(sounds("升") - soundsBefore, c.rises);
        EXPECT_EQ(static_cast<int>(live<game::Data_效果动画主属性>().size()), c.rises);
        for (auto* e : live<game::Data_效果动画主属性>()) EXPECT_EQ(e->transform().position(), p->transform().position() + engine::Vec2(0, -0.25f));
        engine::SpriteRenderer* badge = ai->Data_等级.get();
        EXPECT_EQ(badge->gameObject().activeSelf(), c.level != 0);
        if (c.level == 1) {
            EXPECT_EQ(badge->picture.name, "一级");
        }
        if (c.level == 4) {
            EXPECT_EQ(badge->picture.name, "四级");
        }
        // The effects remove themselves at their animation's "DEATH".
        frames(60);
        EXPECT_TRUE(live<game::Data_效果动画主属性>().empty());
        scene.destroy(&p->gameObject());
        frames(1);
    }
}

// The level is not recomputed from experience: a level 3 given by hand survives without the
// experience for it, and dropping from 1500 back to 0 leaves level 4 in place.
TEST_F(PeaShooter, TheLevelOnlyRises) {
    Data_单位主属性* p = shooter(-3, 0, [](Data_单位主属性& r) { r.经验_等级 = 3; });
    frames(2);
    EXPECT_EQ(p->经验_等级, 3);
    p->经验_经验值 = 1500;
    frames(1);
    EXPECT_EQ(p->经验_等级, 4);
    p->经验_经验值 = 0;
    frames(1);
    EXPECT_EQ(p->经验_等级, 4);
}

TEST_F(PeaShooter, AnEditedLevelIsTakenAsAWholeLevelAndStillRises) {
    struct Case {
        float written;
        float taken;
    };
    // Fractions are cut, not rounded (3.99 gives 3), and the result is held to 0 to 4. NaN needs
    // its own case because every ordering comparison with it is false, so a plain range clamp can
    // let it through.
    const Case cases[] = {{1.5f, 1}, {3.99f, 3}, {-2, 0}, {7, 4}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Data_单位主属性* p = shooter(-3, 0, [&](Data_单位主属性& r) { r.经验_等级 = c.written; });
        frames(2);
        EXPECT_EQ(p->经验_等级, c.taken);
        p->经验_经验值 = 1500;
        frames(1);
        EXPECT_EQ(p->经验_等级, 4);
        scene.destroy(&p->gameObject());
        frames(1);
    }
}

// Experience and zero health arrive together before the frame, so the plant must see that it is
// dying before it counts levels. Otherwise 1500 experience would set off four rises on a dying
// plant.
TEST_F(PeaShooter, APlantInItsDeathGainsNoLevel) {
    Data_单位主属性* p = shooter(-3, 0);
    frames(1);
    p->抗性_生命值 = 0;
    p->经验_经验值 = 1500;  // its last pea's hit
    frames(2);
    EXPECT_EQ(p->经验_等级, 0);
    EXPECT_EQ(sounds("升"), 0);
    EXPECT_TRUE(live<game::Data_效果动画主属性>().empty());
}

TEST_F(PeaShooter, FirstStateAndThePromotionFactor) {
    struct Case {
        const char* name;
        const char* kind;
        bool ui, sandbox, promotion, initialised;
        const char* first;
        float gain;
    };
    // The gain becomes 10 × 1.3 = 13 only for a shooter newly planted outside the sandbox with
    // promotion on. An initialised record keeps 10, so the factor is not applied again to a plant
    // that has already been set up.
    const Case cases[] = {
        {"planted in battle", "测试豌豆射手", true, false, false, false, "redy", 10},
        {"no battle UI manager", "测试豌豆射手", false, false, false, false, "redy", 10},
        {"promoted", "测试豌豆射手", true, false, true, false, "redy", 13},
        {"sandbox, promoted", "测试豌豆射手", true, true, true, false, "stand", 10},
        {"already initialised, promoted", "测试豌豆射手", true, false, true, true, "stand", 10},
        {"warrior, promoted", "测试豌豆战士", true, false, true, false, "stand", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene s("开局", 3);
        // Each case gets a scene of its own, and it must be current before the plant is made,
        // since only this scene is stepped below.
        engine::Scene::setCurrent(&s);
        manager = s.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
        if (c.ui) {
            auto* ui = s.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
            ui->setEnabled(false);
            ui->沙盒_沙盒模式 = c.sandbox;
            ui->被动技能_晋升 = c.promotion;
        } else {
            // The manager pointer is static and the case before this one set it, so it has to be
            // cleared for a battle without a manager.
            game::Manager_UI管理器::GetManager = nullptr;
        }
        Data_单位主属性* p = unit(c.kind, -3, 0, [&](Data_单位主属性& r) { r.状态_初始化 = c.initialised; });
        s.step(1.0f / 60);
        EXPECT_EQ(state(p), c.first);
        EXPECT_FLOAT_EQ(p->经验_经验获取, c.gain);
        EXPECT_TRUE(p->状态_初始化);
    }
    // The last case's scene has gone out of scope, so the fixture's own scene must be current
    // again before teardown.
    engine::Scene::setCurrent(&scene);
}

// The timer is full and a zombie is in range from the start, so the planting state alone holds the
// shot back.
TEST_F(PeaShooter, InRedyItDoesNotAttackBeforeRedyEnd) {
    battleUi(false, false);
    Data_单位主属性* p = shooter(-3, 1, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
    zombie(3);
    frames(1);
    ASSERT_EQ(state(p), "redy");
    ASSERT_TRUE(frameUntil([&] { return state(p) != "redy"; }, 120));
    EXPECT_EQ(state(p), "stand");  // "REDY_END" of the planting animation
    EXPECT_TRUE(peas().empty());
    EXPECT_TRUE(frameUntil([&] { return !peas().empty(); }, 120));
}

TEST_F(PeaShooter, TakesTheFirstEnemyOfTheRowListNotTheNearest) {
    Data_单位主属性* p = shooter(-3, 1, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
    // The farther zombie is created first and so comes first in the row list; swapping these two
    // lines would make the test pass for a nearest-target rule as well.
    Data_单位主属性* far = zombie(6);
    Data_单位主属性* near = zombie(0);
    frames(3);
    EXPECT_EQ(p->判断_当前目标.get(), far);
    (void)near;
}

// With a limit of 1 s, 30 frames fill the timer only to about 0.5, so the zombie in range stays
// unnoticed. Finding it does not spend the timer, which is still at least 1 when the target
// appears.
TEST_F(PeaShooter, ScansOnlyWithAFullTimer) {
    Data_单位主属性* p = shooter(-3, 1, [](Data_单位主属性& r) { r.攻击_间隔上限 = 1; });
    zombie(3);
    frames(30);
    EXPECT_EQ(p->判断_当前目标.get(), nullptr);
    EXPECT_TRUE(frameUntil([&] { return p->判断_当前目标.get() != nullptr; }, 60));
    EXPECT_GE(p->攻击_间隔, 1);
}

TEST_F(PeaShooter, TargetTest) {
    struct Case {
        const char* name;
        std::function<void(Data_单位主属性&)> setup;
        float x;
        bool passes;
    };
    using T = game::单位_碰撞类型;
    auto type = [](T t) { return [t](Data_单位主属性& r) { r.判断_碰撞类型 = t; }; };
    // Range is measured to the target's near edge, its half-width being 0.3: at x 17.6 the gap is
    // 20.6 - 0.3 = 20.3, too far, while 17.3 gives exactly 20 and passes. Behind is judged by the
    // centre, and standing level with the plant still counts as in front.
    const Case cases[] = {
        {"ground in range", type(T::地面), 2, true},
        {"low air", type(T::低空), 2, true},
        {"exactly at the plant's x", type(T::地面), -3, true},
        {"low", type(T::低矮), 2, false},
        {"prone", type(T::伏地), 2, false},
        {"burrowed", type(T::潜地), 2, false},
        {"flying", type(T::飞行), 2, false},
        {"none", type(T::无), 2, false},
        {"behind", type(T::地面), -4, false},
        {"beyond range (edge 20.3 against 20)", type(T::地面), 17.6f, false},
        {"edge exactly at range", type(T::地面), 17.3f, true},
        {"ranged-proof", [](Data_单位主属性& r) { r.无法检测_远程 = true; }, 2, false},
        {"invisible", [](Data_单位主属性& r) { r.无法检测_隐形 = true; }, 2, false},
        {"same camp", [](Data_单位主属性& r) { r.判断_阵营 = 1; }, 2, false},
        {"dead", [](Data_单位主属性& r) { r.抗性_生命值 = 0; }, 2, false},
        {"other row", [](Data_单位主属性& r) { r.判断_行 = 2; }, 2, false},
    };
    for (float facing : {1.0f, -1.0f}) {
        Data_单位主属性* p = shooter(-3, 1, [&](Data_单位主属性& r) { r.移动_前进方向 = facing; });
        frames(1);
        auto* ai = behaviour<AI_豌豆射手>(p);
        for (const Case& c : cases) {
            // Mirrors the case about the plant's x of -3: x 2 stays 2 facing right and becomes -8
            // facing left. The row is written before the case's setup so that "other row" can
            // replace it. Units from earlier cases may stay, as the check is handed one unit
            // directly.
            Data_单位主属性* u = zombie(-3 + (c.x + 3) * facing, 0, [&](Data_单位主属性& r) {
                r.判断_行 = 1;
                c.setup(r);
            });
            EXPECT_EQ(ai->判断_目标判断(*u), c.passes) << c.name << ", facing " << facing;
        }
    }
}

TEST_F(PeaShooter, TheShotFillsThePeaFromTheRecord) {
    Data_单位主属性* p = shooter(-3, 2, [](Data_单位主属性& r) {
        r.移动_前进方向 = -1;
        r.经验_等级 = 2;  // attack-damage modifier 1.15
        r.攻击_防具穿透 = 0.4f;
    });
    frames(1);
    fire(p);
    ASSERT_EQ(peas().size(), 1u);
    Data_子弹主属性* P = peas()[0];
    EXPECT_FLOAT_EQ(P->攻击_伤害, 20 * 1.15f);
    // The random factor cannot be predicted, so it is worked back from the force (base 4) and then
    // used to check the knockback (base 2). Separate rolls for the two would fail here.
    const float k = P->攻击_力度 / 4;
    EXPECT_GE(k, 0.5f);
    EXPECT_LE(k, 3.0f);
    EXPECT_FLOAT_EQ(P->攻击_击退, 2 * k);  // one factor for force and knockback
    EXPECT_FLOAT_EQ(P->攻击_破甲比例, 0.1f);
    EXPECT_FLOAT_EQ(P->攻击_防具穿透, 0.4f);
    EXPECT_EQ(P->抗性_生命值, 1);
    EXPECT_EQ(P->抗性_生命值_上限, 1);
    EXPECT_EQ(P->判断_行, 2);
    EXPECT_EQ(P->判断_阵营, 1);
    EXPECT_EQ(P->gameObject().layer(), 12);
    EXPECT_EQ(P->判断_主人.get(), p);
    EXPECT_EQ(P->移动_移动方向, engine::Vec2(-1, 0));
    EXPECT_FLOAT_EQ(P->移动_移动速度, 12);
    EXPECT_FLOAT_EQ(P->判断_高度, 0.75f);
    // The muzzle lies 0.75 ahead of the plant, so facing left from -3 it is at -3.75.
    EXPECT_EQ(P->transform().position(), engine::Vec2(-3.75f, rowY(2)));
    EXPECT_FLOAT_EQ(P->碰撞_碰撞箱上位置, -3.75f);
    EXPECT_EQ(P->transform().localScale(), engine::Vec2(-1, 1));
    EXPECT_EQ(sounds("射"), 1);
    // The timer restarts at a slightly random value around 0, hence a range instead of an exact
    // figure.
    EXPECT_GE(p->攻击_间隔, -0.1f);
    EXPECT_LE(p->攻击_间隔, 0.1f);
}

TEST_F(PeaShooter, AnAttackUnderWayFiresEvenIfItsTargetDied) {
    Data_单位主属性* p = shooter(-3, 1, [](Data_单位主属性& r) { r.攻击_间隔 = r.攻击_间隔上限; });
    Data_单位主属性* z = zombie(3);
    frames(1);
    // Skips the planting animation, so the attack can begin within the 30 frames allowed.
    p->动画_当前动画 = "stand";
    ASSERT_TRUE(frameUntil([&] { return state(p) == "attack"; }, 30));
    scene.destroy(&z->gameObject());
    EXPECT_TRUE(frameUntil([&] { return !peas().empty(); }, 60));
}

// A biting unit stands closer than the muzzle: its body ends short of where the
// pea's own box reaches after its first move, so only a box reaching back to
// the muzzle meets it.
TEST_F(PeaShooter, APeaHitsTheUnitBitingItsShooter) {
    for (int camp : {1, 2})
        for (float facing : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "camp " << camp << ", facing " << facing);
            Data_单位主属性* p = shooter(0, 1, [&](Data_单位主属性& r) {
                r.判断_阵营 = camp;
                r.移动_前进方向 = facing;
            });
            // A biter's distance: its reach 0.25 plus the shooter's range 0.3.
            Data_单位主属性* u = stake(0.55f * facing, 1, [&](Data_单位主属性& r) { r.判断_阵营 = 3 - camp; });
            frames(1);
            fire(p);
            frames(10);
            EXPECT_FLOAT_EQ(u->抗性_生命值, 1000 - 20);
            // A spent pea may still be in the scene with its single point of health gone, so
            // either outcome counts as used up.
            EXPECT_TRUE(peas().empty() || peas()[0]->抗性_生命值 <= 0);
            scene.destroy(&p->gameObject());
            scene.destroy(&u->gameObject());
            // A leftover pea would be the first in the list for the next case and could be
            // mistaken for its shot.
            for (Data_子弹主属性* P : peas()) scene.destroy(&P->gameObject());
            frames(1);
        }
}

TEST_F(PeaShooter, TheWarriorFiresTheBigPeaOnlyAtLevelFour) {
    Data_单位主属性* w = warrior(-3, 1, [](Data_单位主属性& r) {
        r.经验_等级 = 3;
        r.经验_经验值 = 1000;
    });
    frames(1);
    fire(w);
    ASSERT_EQ(peas().size(), 1u);
    EXPECT_EQ(peas()[0]->gameObject().name(), "测试豌豆");
    EXPECT_FLOAT_EQ(peas()[0]->移动_移动速度, 12);
    w->经验_经验值 = 1500;
    frames(2);  // the level rose this frame; the record's modifiers follow on the next
    ASSERT_EQ(w->经验_等级, 4);
    fire(w);
    ASSERT_EQ(peas().size(), 2u);
    Data_子弹主属性* big = peas()[1];
    EXPECT_EQ(big->gameObject().name(), "测试大豌豆");
    EXPECT_FLOAT_EQ(big->移动_移动速度, 18);
    // The big pea doubles force, knockback and armour breaking, so the factor is worked back from
    // 4 × 2 = 8. Dividing by 4 alone could give up to 6 and break the upper bound.
    const float k = big->攻击_力度 / (4 * 2);
    EXPECT_GE(k, 0.5f);
    EXPECT_LE(k, 3.0f);
    EXPECT_FLOAT_EQ(big->攻击_击退, 2 * 2 * k);
    EXPECT_FLOAT_EQ(big->攻击_破甲比例, 2 * 0.1f);
    EXPECT_FLOAT_EQ(big->攻击_伤害, 20 * 1.3f);  // damage is never doubled
}

TEST_F(PeaShooter, FlinchesWithoutAGearSound) {
    Data_单位主属性* p = shooter(-3, 0, [](Data_单位主属性& r) {
        r.抗性_防具_生命值 = 10;
        r.抗性_防具_力度 = 5;
    });
    frames(1);
    auto* ai = behaviour<AI_豌豆射手>(p);
    伤害参数 A;
    A.力度 = 35;  // 35 - 5 is the poise of 30: no flinch
    ai->事件响应_伤害(A);
    EXPECT_NE(state(p), "hit");
    A.力度 = 36;
    ai->事件响应_伤害(A);
    EXPECT_EQ(state(p), "hit");
    p->动画_播放动画 = "bhit";
    p->动画_当前动画 = "bhit";
    // 66 - 5 = 61 is above twice the poise of 30. The state is already "bhit" and cannot show a
    // second flinch, so the emptied playing name is what proves that the hit was taken up.
    A.力度 = 66;
    ai->事件响应_伤害(A);
    EXPECT_EQ(state(p), "bhit");
    EXPECT_TRUE(p->动画_播放动画.empty());
    EXPECT_EQ(sounds("甲"), 0);
}

TEST_F(PeaShooter, ShootsAWalkingZombieDownAndLearnsFromEveryHit) {
    Data_单位主属性* p = shooter(-4);
    Data_单位主属性* z = zombie(4);
    // The zombie is destroyed during the wait, so its end is watched through a reference and not
    // through z.
    const engine::ObjectRef handle(&z->gameObject());
    ASSERT_TRUE(frameUntil([&] { return !handle; }, 60 * 60));
    // 200 health in hits of 20, 50 of it corpse health that also decays:
    // eight to ten hits, each worth the experience gain of 10.
    EXPECT_GE(p->经验_经验值, 80);
    // Ten hits of 20 use up all 200 health, and eight already leave 40, inside the corpse's 50,
    // where decay can finish it. At most 100 experience is below the first threshold of 300, so
    // the damage stays at 20 throughout.
    EXPECT_LE(p->经验_经验值, 100);
    EXPECT_FLOAT_EQ(std::fmod(p->经验_经验值, 10.0f), 0);
    // Full health at the end means the zombie never got a bite in.
    EXPECT_FLOAT_EQ(p->抗性_生命值, 300);
}

}  // namespace
}  // namespace fight_test
