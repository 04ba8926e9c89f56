// The blossom guard, its petals and their pivot: the ring filling up to its
// anchors, the homing choice and reach, a petal's single strike, the flower
// level, the charged guard's burst and immunity whichever component hears
// the hit first, and the petals wilting once the guard is gone.

#include "behaviours/plants/blossom_guard.h"

#include <cmath>

#include "combat/output.h"
#include "fight_fixture.h"
#include "projectiles/blossom_guard_petal.h"
#include "projectiles/projectile_record.h"

using game::AI_繁花守卫;
using game::BAI_繁花守卫子弹;
using game::Data_子弹主属性;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::伤害参数;
using game::繁花守卫子弹状态;

namespace fight_test {
namespace {

// Places guards, enemy stakes and flowers, and reaches a guard's behaviour and petals directly.
// Looping tests clear the units and petals of one turn before the next, because a leftover enemy
// would be homed on and a leftover flower would raise the level.
class BlossomGuard : public FightScene {
protected:
    Data_单位主属性* guard(float x = 0, int row = 2, const std::function<void(Data_单位主属性&)>& setup = {}, const char* templ = "测试繁花守卫") {
        return unit(templ, x, row, setup);
    }
    static AI_繁花守卫* ai(Data_单位主属性* g) { return behaviour<AI_繁花守卫>(g); }
    // An enemy stake that only takes hits and keeps the messages.
    Data_单位主属性* enemy(float x, int row = 2, const std::function<void(Data_单位主属性&)>& setup = {}) {
        Data_单位主属性* u = stake(x, row, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            if (setup) setup(r);
        });
        return probe(u);
    }
    // Stands in the stake's own camp unless the setup changes it. The setup runs after the tag and
    // count are written, so it can override them too.
    Data_单位主属性* flower(float x, int row = 2, int count = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, row, [&](Data_单位主属性& r) {
            r.标签_花朵 = true;
            r.标签_计数 = count;
            if (setup) setup(r);
        });
    }
    // Finds what is alive in the scene, not what a guard lists: petals outlive their guard for a
    // while and still show up here.
    std::vector<BAI_繁花守卫子弹*> petals() const { return live<BAI_繁花守卫子弹>(); }
    static Data_子弹主属性* record(BAI_繁花守卫子弹* p) { return p->Data_主属性.get(); }
    // A petal as its guard launches it, without waiting for the attack.
    BAI_繁花守卫子弹* launch(Data_单位主属性* g) {
        // Relies on the launch adding its petal at the back of the guard's list, and so on the
        // ring having a free place. With a full ring the back would be an older petal, and with an
        // empty list back() is undefined.
        behaviour<game::行为框架>(g)->响应_事件响应("frameEvent", "ATTACK");
        return ai(g)->子弹_子弹集.back().get();
    }
    void hit(Data_单位主属性* g, float damage, 伤害_弹药类型 delivery = 伤害_弹药类型::射击, float force = 0) {
        game::输出::输出_伤害(&g->gameObject(), nullptr, damage, force, 0, 1, 伤害_属性类型::物理, delivery, 0, 0);
    }
};

TEST_F(BlossomGuard, TheRingFillsUpToItsAnchorsWithNoEnemyThenRefillsWhenAPetalGoes) {
    for (const size_t anchors : {size_t{8}, size_t{5}}) {
        SCOPED_TRACE(anchors);
        // Fewer anchors than eight is refused at load; a list cut at run time
        // still caps the launches instead of reading past its end.
        Data_单位主属性* g = guard(0, 2, [&](Data_单位主属性& r) { r.gameObject().getComponent<AI_繁花守卫>()->子弹_子弹位置.resize(anchors); });
        ASSERT_TRUE(frameUntil([&] { return ai(g)->子弹_子弹集.size() == anchors; }, 600));
        // Three more seconds with a full ring: a guard that kept launching would show up in the
        // count of live petals even if its own list stayed the right length.
        frames(180);
        EXPECT_EQ(petals().size(), anchors);
        // Each waits on its own ring place.
        for (size_t i = 0; i < anchors; ++i) {
            BAI_繁花守卫子弹* p = ai(g)->子弹_子弹集[i].get();
            EXPECT_EQ(p->状态_子弹状态, 繁花守卫子弹状态::环绕);
            EXPECT_EQ(p->Data_目标.get(), ai(g)->子弹_子弹位置[i].get());
            // The ring's middle is 0.7 above the guard's position and its radius is 1. The
            // distance alone is compared, since the ring turns and the angle depends on the frame.
            const engine::Vec2 centre = g->transform().position() + engine::Vec2{0, 0.7f};
            const engine::Vec2 d = p->transform().position() - centre;
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 1.0f, 0.15f) << i;
            EXPECT_EQ(p->gameObject().layer(), 12);  // the camp's projectile layer
        }
        // One gone: the ones after it move down a place, and the ring fills again.
        BAI_繁花守卫子弹* second = ai(g)->子弹_子弹集[1].get();
        // Both petals are fetched before the destroy, because the third one's index changes: it
        // moves from place 2 to place 1 and must then follow anchor 1.
        BAI_繁花守卫子弹* third = ai(g)->子弹_子弹集[2].get();
        scene.destroy(&second->gameObject());
        frames(1);
        EXPECT_EQ(third->Data_目标.get(), ai(g)->子弹_子弹位置[1].get());
        EXPECT_TRUE(frameUntil([&] { return ai(g)->子弹_子弹集.size() == anchors; }, 120));
        scene.destroy(&g->gameObject());
        frames(2);
        // Petals need some frames to wilt after the guard has gone, so they are removed by hand;
        // otherwise the next turn would count them with its own.
        for (auto* p : petals()) scene.destroy(&p->gameObject());
        frames(1);
    }
}

TEST_F(BlossomGuard, APetalHomesOnTheToughestEnemyWithinReachOfTheGuard) {
    struct Case {
        const char* name;
        float x;
        int row;
        std::function<void(Data_单位主属性&)> setup;
        bool chosen;
    };
    using T = game::单位_碰撞类型;
    auto type = [](T t) { return [t](Data_单位主属性& r) { r.判断_碰撞类型 = t; }; };
    // Toughness adds the gear's maximum to the body's: 1000 + 100 = 1100 beats the plain enemy's
    // 1000, so a refusal in a case using this comes from the other condition it sets.
    auto tough = [](float gear) { return [gear](Data_单位主属性& r) { r.抗性_防具_生命值上限 = gear; }; };
    // Each against a plain enemy (max health 1000) at edge distance 2.7 in the guard's row.
    const Case cases[] = {
        {"gear max health counts: tougher and farther", 4, 2, tough(100), true},
        {"row above, tougher", 2, 1, tough(100), true},
        {"row below, tougher", 2, 3, tough(100), true},
        {"two rows away", 2, 4, tough(100), false},
        {"edge 4.5 exactly: in reach", 4.8f, 2, tough(100), true},
        {"edge beyond 4.5", 4.9f, 2, tough(100), false},
        {"behind the guard counts too", -2, 2, tough(100), true},
        {"equal and nearer", 1, 2, {}, true},
        {"equal and farther", 4, 2, {}, false},
        {"a corpse", 1, 2, [](Data_单位主属性& r) { r.抗性_防具_生命值上限 = 100; r.抗性_生命值_尸体 = 1000; }, false},
        {"low", 1, 2, [&](Data_单位主属性& r) { tough(100)(r); type(T::低矮)(r); }, false},
        {"prone", 1, 2, [&](Data_单位主属性& r) { tough(100)(r); type(T::伏地)(r); }, false},
        {"flying", 1, 2, [&](Data_单位主属性& r) { tough(100)(r); type(T::飞行)(r); }, false},
        {"low air", 1, 2, [&](Data_单位主属性& r) { tough(100)(r); type(T::低空)(r); }, true},
        {"projectile-proof", 1, 2, [&](Data_单位主属性& r) { tough(100)(r); r.无法检测_子弹 = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* g = guard();
        frames(1);
        Data_单位主属性* plain = enemy(3);
        Data_单位主属性* other = enemy(c.x, c.row, c.setup);
        BAI_繁花守卫子弹* p = launch(g);
        frames(1);
        // Runs the choice at once, so the result does not depend on when the petal's next scan is
        // due.
        p->更新_目标集判断();
        EXPECT_EQ(record(p)->判断_当前目标.get(), c.chosen ? other : plain);
        frames(2);
        EXPECT_EQ(p->状态_子弹状态, 繁花守卫子弹状态::追踪);
        for (auto* o : live<Data_单位主属性>()) scene.destroy(&o->gameObject());
        for (auto* q : petals()) scene.destroy(&q->gameObject());
        frames(1);
    }
}

TEST_F(BlossomGuard, AHomingPetalPassesAWeakerEnemyAndStrikesItsTargetOnceWithMagic) {
    // The long attack interval keeps the guard from launching petals of its own, whose strikes
    // would spoil the count of one hit.
    Data_单位主属性* g = guard(0, 2, [](Data_单位主属性& r) { r.攻击_间隔上限 = 1000; });
    frames(1);
    Data_单位主属性* weak = enemy(1.5f);
    Data_单位主属性* strong = enemy(3.5f, 2, [](Data_单位主属性& r) { r.抗性_防具_生命值上限 = 50; });
    BAI_繁花守卫子弹* p = launch(g);
    ASSERT_TRUE(frameUntil([&] { return !hits(strong).empty(); }, 300));
    frames(30);
    EXPECT_TRUE(hits(weak).empty());
    ASSERT_EQ(hits(strong).size(), 1u);
    const 伤害参数& A = hits(strong)[0];
    EXPECT_FLOAT_EQ(A.伤害值, 30);
    EXPECT_EQ(A.伤害类型_属性类型, 伤害_属性类型::魔法);
    EXPECT_EQ(A.伤害类型_弹药类型, 伤害_弹药类型::射击);
    // The force is 6 and the knockback 2, both times one factor from 0.5 to 1.5. A factor of 1.2
    // gives 7.2 and 2.4, and 2.4 / 2 equals 7.2 / 6.
    EXPECT_GE(A.力度, 6 * 0.5f);
    EXPECT_LE(A.力度, 6 * 1.5f);
    EXPECT_FLOAT_EQ(A.击退 / 2, A.力度 / 6);  // one factor for force and knockback
    EXPECT_FLOAT_EQ(A.破甲比例, 0.2f);
    EXPECT_EQ(sounds("中"), 1);
    EXPECT_FLOAT_EQ(g->经验_经验值, 0);
    // Spent: it wilts and is gone at its "DEATH".
    EXPECT_TRUE(frameUntil([&] { return petals().empty(); }, 60));
    (void)p;
}

TEST_F(BlossomGuard, TheFlowerLevelCountsAlliedFlowersInReachOnceEach) {
    struct Case {
        const char* name;
        std::function<void()> place;
        float level;
    };
    // The reach covers the guard's row and the two beside it. The flower listed twice stands in
    // row 2 and is added to row 1 as well, so counting list entries would give 2.
    const Case cases[] = {
        {"three flowers of count 1", [this] { flower(1); flower(-1, 1); flower(2, 3); }, 3},
        {"counts summing to 12 stop at 10", [this] { flower(1, 2, 5); flower(-1, 2, 4); flower(2, 2, 3); }, 10},
        {"a flower listed twice counts once", [this] { manager->单位集_添加(1, flower(1)); }, 1},
        {"guards, enemies, two rows away, beyond 2.5", [this] {
             // Each of these five fails one condition and meets the rest, so a level of 0 shows
             // that none of the conditions is skipped.
             flower(1, 2, 1, [](Data_单位主属性& r) { r.属性_名字 = "繁花守卫"; });
             flower(1, 2, 1, [](Data_单位主属性& r) { r.判断_阵营 = 2; });
             flower(1, 4);
             flower(2.9f);  // edge 2.6
             stake(1);      // no flower tag
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* g = guard();
        c.place();
        frames(5);
        ai(g)->更新_目标集判断();
        EXPECT_FLOAT_EQ(g->状态_Buff_繁花守卫, c.level);
        frames(1);
        // A tenth more damage per level: level 3 gives 1.3 and the cap of 10 gives 2. The modifier
        // is read a frame after the scan that set the level.
        EXPECT_FLOAT_EQ(g->状态_修正_攻击伤害, 1 + 0.1f * c.level);
        for (auto* o : live<Data_单位主属性>()) scene.destroy(&o->gameObject());
        for (auto* q : petals()) scene.destroy(&q->gameObject());
        frames(1);
    }
}

TEST_F(BlossomGuard, AChargedGuardTakesNoHarmAndBurstsOnceWhicheverComponentHearsTheHitFirst) {
    for (const char* templ : {"测试繁花守卫", "测试繁花守卫_行为在前"}) {
        SCOPED_TRACE(templ);
        Data_单位主属性* g = guard(
            0, 2, [](Data_单位主属性& r) { r.攻击_间隔上限 = 1000; }, templ);
        AI_繁花守卫* a = ai(g);
        Data_单位主属性* near = enemy(2, 2, [](Data_单位主属性& r) {
            r.抗性_力度 = 10;
            r.抗性_防具_力度 = 5;
            r.抗性_防具_生命值 = 1;
        });
        manager->单位集_添加(2, near);       // listed twice: still struck once
        Data_单位主属性* far = enemy(3.5f);  // edge 3.2 > 3
        // Well within 3 by distance but in the next row: the burst must stay in the guard's own
        // row.
        Data_单位主属性* above = enemy(1, 1);
        frames(5);
        // A full skill timer is what charges the guard. The frame after it shows the slot 光芒,
        // which is hidden again (-1) once the burst has spent the charge.
        a->技能_间隔 = a->技能_间隔上限;
        frames(1);
        EXPECT_EQ(skeleton(g)->slotDisplay("光芒"), 0);
        // A skill is absorbed and does not set the burst off.
        hit(g, 50, 伤害_弹药类型::技能);
        EXPECT_FLOAT_EQ(g->抗性_生命值, 300);
        EXPECT_NE(state(g), "spell");
        EXPECT_TRUE(hits(near).empty());
        // Anything else is absorbed too, and bursts.
        hit(g, 50);
        EXPECT_FLOAT_EQ(g->抗性_生命值, 300);
        EXPECT_EQ(state(g), "spell");
        // Emptying the timer is what ends the immunity, so the next 50 takes the health from 300
        // to 250.
        EXPECT_FLOAT_EQ(a->技能_间隔, 0);
        ASSERT_EQ(hits(near).size(), 1u);
        EXPECT_FLOAT_EQ(hits(near)[0].伤害值, 0);
        // Twice the target's total poise, its own 10 plus the gear's 5: 2 × 15 = 30.
        EXPECT_FLOAT_EQ(hits(near)[0].力度, 2 * 15);
        EXPECT_FLOAT_EQ(hits(near)[0].击退, 200);
        EXPECT_EQ(hits(near)[0].伤害类型_弹药类型, 伤害_弹药类型::爆炸);
        EXPECT_TRUE(hits(far).empty());
        EXPECT_TRUE(hits(above).empty());
        // No longer charged: the next hit harms it, and a stun waits for the burst to end.
        hit(g, 50);
        EXPECT_FLOAT_EQ(g->抗性_生命值, 250);
        EXPECT_EQ(hits(near).size(), 1u);
        g->状态_晕厥 = 1;
        frames(1);
        EXPECT_EQ(state(g), "spell");
        EXPECT_EQ(skeleton(g)->slotDisplay("光芒"), -1);
        for (auto* o : live<Data_单位主属性>()) scene.destroy(&o->gameObject());
        frames(1);
    }
}

TEST_F(BlossomGuard, ThePetalsWiltOnceTheGuardIsGoneAndNotBefore) {
    Data_单位主属性* g = guard();
    ASSERT_TRUE(frameUntil([&] { return ai(g)->子弹_子弹集.size() == 3; }, 300));
    // Zero health starts the guard's death animation, but its object stays until that ends. The
    // petals depend on the object and not on its health, so they are still whole here.
    g->抗性_生命值 = 0;
    frames(2);
    ASSERT_EQ(state(g), "death");
    for (auto* p : petals()) EXPECT_GT(record(p)->抗性_生命值, 0);
    scene.destroy(&g->gameObject());
    frames(2);
    for (auto* p : petals()) EXPECT_TRUE(record(p)->状态_命中);
    EXPECT_TRUE(frameUntil([&] { return petals().empty(); }, 60));
}

TEST_F(BlossomGuard, ThePivotTurnsClockwiseForAGuardFacingRight) {
    for (const float facing : {1.0f, -1.0f}) {
        Data_单位主属性* g = guard(0, 2, [&](Data_单位主属性& r) { r.移动_前进方向 = facing; });
        engine::Transform* pivot = g->transform().find("支点");
        ASSERT_NE(pivot, nullptr);
        frames(60);
        // 60 frames are one second, at 80 degrees a second; a negative angle is clockwise. One
        // frame is about 1.3 degrees, so the tolerance allows for one frame more or less.
        EXPECT_NEAR(pivot->localRotation(), -80 * facing, 2.0f) << facing;
        scene.destroy(&g->gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace fight_test
