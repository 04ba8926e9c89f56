// The sword bamboo: which blows it parries (whatever the order of the record
// and the behaviour on its object), the counter, the strike and the slash,
// the glow, and what it ignores (stuns, taps while not ready, a dying bamboo).

#include "behaviours/plants/sword_bamboo.h"

#include "combat/output.h"
#include "fight_fixture.h"
#include "presentation/effect_animation.h"

using game::AI_剑竹;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::伤害参数;
using game::输出;

namespace fight_test {
namespace {

// The bamboo stands at x 0 facing positive x, so an enemy's sign of x decides whether it is ahead
// or behind. Enemies carry a 伤害探针 that keeps the messages they receive, and the tests read
// counters, strikes and slashes from there instead of from lost health.
class SwordBamboo : public FightScene {
protected:
    Data_单位主属性* bamboo(const std::function<void(Data_单位主属性&)>& setup = {}, const char* tmpl = "测试剑竹") {
        Data_单位主属性* r = unit(tmpl, 0, 1, [&](Data_单位主属性& d) {
            d.状态_初始化 = true;  // no planting animation
            // The caller's setup runs after the defaults, so it can override them.
            if (setup) setup(d);
        });
        // One frame passes before the unit is handed out, so a test that writes 动画_当前动画 next does
        // so on a bamboo that has already been updated once.
        frames(1);
        return r;
    }
    static AI_剑竹* ai(Data_单位主属性* r) { return behaviour<AI_剑竹>(r); }
    Data_单位主属性* enemy(float x, const std::function<void(Data_单位主属性&)>& setup = {}) {
        Data_单位主属性* r = stake(x, 1, [&](Data_单位主属性& d) {
            d.判断_阵营 = 2;
            d.判断_体型 = 1;
            // This poise is the base of the counter's force in the parry table: changing it
            // changes every expected force there except the large attacker's 1.
            d.抗性_力度 = 10;
            if (setup) setup(d);
        });
        r->gameObject().addComponent<伤害探针>();
        return r;
    }
    // The probe must exist, so this works on units from enemy() and not on a plain stake. The
    // reference points into the probe and ends with the unit.
    static std::vector<伤害参数>& hits(Data_单位主属性* r) { return r->gameObject().getComponent<伤害探针>()->收到; }
    // A blow does 30 damage, so an unparried one takes the bamboo from 300 to 270. It travels in
    // direction -1, towards the bamboo from an enemy ahead.
    static void blow(Data_单位主属性* b, Data_单位主属性* from, 伤害_属性类型 element = 伤害_属性类型::物理, 伤害_弹药类型 delivery = 伤害_弹药类型::近战) {
        输出::输出_伤害(&b->gameObject(), from ? &from->gameObject() : nullptr, 30, 5, 0, -1, element, delivery, 0.1f, 0);
    }
    // Hands the event straight to the behaviour, so a test need not wait for an animation to raise
    // it.
    static void event(Data_单位主属性* b, const char* e) { behaviour<game::行为框架>(b)->响应_事件响应("frameEvent", e); }
    int sparks() const { return static_cast<int>(live<game::Data_效果动画主属性>().size()); }
};

TEST_F(SwordBamboo, AFrontalMeleeBlowIsParriedWithACounterWhicheverComponentHearsItFirst) {
    struct Case {
        const char* name;
        const char* tmpl;
        const char* state;
        float size;       // the attacker's body size
        float gearPoise;  // its gear's poise, worn
        float force;      // of the counter
        float knockback;
        const char* after;
    };
    // The force is the attacker's poise, plus that of its gear, plus 1: 10 + 1 = 11, or 10 + 5 + 1
    // = 16 with gear. At size 3 that still holds, but at size 4 the force is just 1. A parry
    // during the slash adds 6 to both force and knockback: 11 + 6 = 17 and 12 + 6 = 18.
    const Case cases[] = {
        {"standing", "测试剑竹", "stand", 1, 0, 11, 12, "gd"},
        {"record after the behaviour", "测试剑竹_行为在前", "stand", 1, 0, 11, 12, "gd"},
        {"fighting stance, gear poise counts", "测试剑竹", "attack_stand", 3, 5, 16, 12, "gd"},
        {"striking, a large attacker is only pushed", "测试剑竹", "attack", 4, 5, 1, 12, "gd"},
        {"slashing: stays in spell, six more", "测试剑竹", "spell", 1, 0, 17, 18, "spell"},
        {"slashing, record after the behaviour", "测试剑竹_行为在前", "spell", 1, 0, 17, 18, "spell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_单位主属性* b = bamboo({}, c.tmpl);
        Data_单位主属性* z = enemy(0.6f, [&](Data_单位主属性& d) {
            d.判断_体型 = c.size;
            // Gear gets health only in the cases that give it poise; the others have no gear to
            // add to the sum.
            d.抗性_防具_生命值 = c.gearPoise > 0 ? 100 : 0;
            d.抗性_防具_力度 = c.gearPoise;
        });
        b->动画_当前动画 = c.state;
        // A value other than 0 is needed here, or the check that a parry resets the attack timer
        // would prove nothing.
        b->攻击_间隔 = 0.5f;
        // Sounds add up across the cases and sparks may outlive one, so both are compared with
        // their count before the blow.
        const int sparksBefore = sparks(), soundsBefore = sounds("挡");
        blow(b, z);
        EXPECT_FLOAT_EQ(b->抗性_生命值, 300);
        EXPECT_EQ(state(b), c.after);
        EXPECT_EQ(b->攻击_间隔, 0);
        EXPECT_EQ(sparks() - sparksBefore, 1);
        EXPECT_EQ(sounds("挡") - soundsBefore, 1);
        ASSERT_EQ(hits(z).size(), 1u);
        // The counter only pushes: it carries force and knockback but no damage.
        EXPECT_EQ(hits(z)[0].伤害值, 0);
        EXPECT_FLOAT_EQ(hits(z)[0].力度, c.force);
        EXPECT_FLOAT_EQ(hits(z)[0].击退, c.knockback);
        EXPECT_EQ(hits(z)[0].方向, 1);
        EXPECT_EQ(hits(z)[0].伤害类型_弹药类型, 伤害_弹药类型::近战);
        scene.destroy(&b->gameObject());
        scene.destroy(&z->gameObject());
        frames(1);
    }
}

TEST_F(SwordBamboo, BlowsItDoesNotParry) {
    struct Case {
        const char* name;
        float x;
        伤害_属性类型 element;
        伤害_弹药类型 delivery;
        const char* state;
        bool guard;
    };
    const Case cases[] = {
        {"from behind", -0.6f, 伤害_属性类型::物理, 伤害_弹药类型::近战, "stand", false},
        {"a shot", 0.6f, 伤害_属性类型::物理, 伤害_弹药类型::射击, "stand", false},
        {"thrown", 0.6f, 伤害_属性类型::物理, 伤害_弹药类型::投掷, "stand", false},
        {"a blast", 0.6f, 伤害_属性类型::物理, 伤害_弹药类型::爆炸, "stand", false},
        {"magic", 0.6f, 伤害_属性类型::魔法, 伤害_弹药类型::近战, "stand", false},
        {"a second blow during the parry", 0.6f, 伤害_属性类型::物理, 伤害_弹药类型::近战, "gd", false},
        {"dying, with health left", 0.6f, 伤害_属性类型::物理, 伤害_弹药类型::近战, "death", false},
    };
    for (const char* tmpl : {"测试剑竹", "测试剑竹_行为在前"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tmpl) + ": " + c.name);
            Data_单位主属性* b = bamboo({}, tmpl);
            Data_单位主属性* z = enemy(c.x);
            b->动画_当前动画 = c.state;
            // The "gd" row depends on this flag being false: the parry state alone does not stop a
            // second blow, the guard window does.
            b->状态_剑竹格挡 = c.guard;
            blow(b, z, c.element, c.delivery);
            EXPECT_FLOAT_EQ(b->抗性_生命值, 270);
            EXPECT_EQ(state(b), c.state);
            EXPECT_TRUE(hits(z).empty()) << "no counter";
            scene.destroy(&b->gameObject());
            scene.destroy(&z->gameObject());
            frames(1);
        }
}

TEST_F(SwordBamboo, TheGuardWindowOfAParryParriesTheNextBlowAndEndsWithTheParry) {
    Data_单位主属性* b = bamboo();
    Data_单位主属性* z = enemy(0.6f);
    blow(b, z);
    ASSERT_EQ(state(b), "gd");
    // Six frames are 0.1 s, enough for the parry's own event to open the guard window.
    frames(6);  // past "SPELL_GD"
    ASSERT_TRUE(b->状态_剑竹格挡);
    blow(b, z);
    EXPECT_FLOAT_EQ(b->抗性_生命值, 300);
    EXPECT_EQ(hits(z).size(), 2u);
    // A parry cut short by a tap does not leave the next parry guarded.
    b->动画_当前动画 = "spell";
    // The flag is cleared by the next frame spent outside "gd", however the parry ended.
    frames(1);
    EXPECT_FALSE(b->状态_剑竹格挡);
}

TEST_F(SwordBamboo, StrikesTheNearestEnemyAheadThroughItsStances) {
    Data_单位主属性* b = bamboo();
    // The far enemy is created first, so a strike that took the first unit found rather than the
    // nearest would fail.
    Data_单位主属性* far = enemy(1.4f);
    Data_单位主属性* near = enemy(0.8f);
    enemy(-0.5f);  // behind: never struck
    ASSERT_TRUE(frameUntil([&] { return state(b) == "attack_redy"; }, 120));
    ASSERT_TRUE(frameUntil([&] { return state(b) == "attack_stand"; }, 60));
    ASSERT_TRUE(frameUntil([&] { return !hits(near).empty(); }, 120));
    EXPECT_TRUE(hits(far).empty());
    const 伤害参数& h = hits(near)[0];
    EXPECT_FLOAT_EQ(h.伤害值, 40);
    // Force and knockback are scaled by the same varying factor, so their ratio stays at 3/20. At
    // a factor of 0.75 they are 15 and 2.25.
    EXPECT_NEAR(h.击退 / h.力度, 3 / 20.0f, 1e-5f);
    EXPECT_GE(h.力度, 0.75f * 20);
    EXPECT_LE(h.力度, 1.25f * 20);
    EXPECT_EQ(sounds("剑"), 1);
    EXPECT_EQ(sounds("挥"), 1);
    // The timer restarts within 0.1 of zero, and one more frame may have been added before it is
    // read.
    EXPECT_LE(std::fabs(b->攻击_间隔), 0.1f + 1.0f / 60);

    // With nobody left in reach the stance is left after one fresh scan.
    for (auto* e : live<Data_单位主属性>())
        if (e != b) scene.destroy(&e->gameObject());
    ASSERT_TRUE(frameUntil([&] { return state(b) == "attack_end"; }, 120));
    ASSERT_TRUE(frameUntil([&] { return state(b) == "stand"; }, 60));
}

TEST_F(SwordBamboo, TheSlashHitsEveryEnemyAheadInReachOnceThreeTimesAsHard) {
    Data_单位主属性* b = bamboo([](Data_单位主属性& d) { d.装备_锯齿叶 = true; });  // +25 damage
    // The timer starts full so that its return to 0 after the slash can be seen.
    ai(b)->技能_间隔 = 20;
    Data_单位主属性* a = enemy(0.5f);
    Data_单位主属性* c = enemy(1.5f);
    Data_单位主属性* behind = enemy(-0.5f);
    Data_单位主属性* out = enemy(3);
    manager->单位集_添加(1, a);  // listed twice, slashed once
    frames(1);
    event(b, "SPELL");
    for (Data_单位主属性* e : {a, c}) {
        ASSERT_EQ(hits(e).size(), 1u);
        // The base damage of 40 and the leaf's 25 are added before the tripling: 3 × 65 = 195.
        EXPECT_FLOAT_EQ(hits(e)[0].伤害值, 3 * 65);
        EXPECT_FLOAT_EQ(hits(e)[0].力度, 3 * 20);
        EXPECT_FLOAT_EQ(hits(e)[0].击退, 3 * 3);
    }
    EXPECT_TRUE(hits(behind).empty());
    EXPECT_TRUE(hits(out).empty());
    EXPECT_EQ(ai(b)->技能_间隔, 0);
}

TEST_F(SwordBamboo, TheGlowShowsExactlyWhileTheSlashIsReadyAndAStunChangesNothing) {
    Data_单位主属性* b = bamboo();
    auto* s = ai(b);
    EXPECT_EQ(slot(b, "光芒"), -1);
    EXPECT_FALSE(s->判断_技能充满());
    // Two frames add about 0.033, which carries the timer over its limit of 20.
    s->技能_间隔 = 19.99f;
    frames(2);
    EXPECT_EQ(slot(b, "光芒"), 0);
    EXPECT_TRUE(s->判断_技能充满());

    b->状态_晕厥 = 2;
    // Ten frames are far less than the 2 s of stun, so the state is read while the stun is still
    // running.
    frames(10);
    EXPECT_EQ(state(b), "stand");

    b->动画_当前动画 = "death";
    // No frame has run since the state was written, so the answer has to come from the current
    // state and not from a value stored by the last update. Health is still above 0 here too.
    EXPECT_FALSE(s->判断_技能充满()) << "a dying bamboo cannot be tapped into a slash";
    b->抗性_生命值 = 0;
    frames(1);
    EXPECT_EQ(slot(b, "光芒"), -1);
}

}  // namespace
}  // namespace fight_test
