/*
 * Checks damage, healing, knockback and parry rules by running tables of cases through 输出_伤害 and
 * 输出_治疗 and comparing health, gear, drift and damage texts with worked figures. A table row builds
 * a fresh target, sets its record, makes one call and reads the record back, then destroys its
 * objects and steps the scene once before the next row. The other tests follow what a single row
 * can't show: successive hits, missing targets, numbers that are not finite, the decay of drift,
 * and the order in which the components of one object see a hit.
 */
#include <cmath>

#include "combat/output.h"
#include "combat_fixture.h"
#include "test_parts.h"

using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::输出;

namespace combat_test {
namespace {

// The kind of attacker matters to the front guard: a unit is judged by where it stands, a
// projectile by the way it flies.
enum class 来源 { 无,
                  单位,
                  子弹 };

// The defaults describe a bare unit facing +x with no armour, gear or level, so a table row names
// only what differs. Health is not listed because unit() sets it to 100.
struct 目标设定 {
    float 护甲 = 0;
    float 防具 = 0;
    float 防具护甲 = 0;
    bool 前端 = false;
    bool 头部 = false;
    float 等级 = 0;
    float 朝向 = 1;
};
// 攻击者x is used only when there is an attacker, and 子弹方向x only when that attacker is a projectile.
struct 攻击设定 {
    float 伤害 = 0;
    float 破甲 = 0;
    float 穿透 = 0;
    伤害_弹药类型 弹药 = 伤害_弹药类型::近战;
    来源 攻击者 = 来源::无;
    float 攻击者x = 0;
    float 子弹方向x = 1;
};
// The state after one hit. The text is the sum of what gear and body lost: with half penetration a
// hit of 40 takes 20 from each and shows 40.
struct 期望 {
    float 生命值;
    float 防具;
    float 文字;  // < 0: no text
};
struct 伤害案例 {
    const char* 名;
    目标设定 目标;
    攻击设定 攻击;
    期望 结果;
};

// A hit is first scaled by the level, then split by penetration between body and gear, and what
// breaks the gear goes on to the body. In each part the breaking share, held between 0.1 and 1,
// ignores armour, and armour takes from the rest without going below 0. With hit 100, ratio 0 and
// armour 20, that is 10 + (90 - 20) = 80, leaving 20 health. At level 4 the hit is 70 first, so 7
// + (63 - 20) = 50. A front guard that is bypassed leaves the gear whole and sends the hit to the
// body.
const 伤害案例 k伤害表[] = {
    // Worked examples.
    {"ratio 0 is raised to a tenth; armour takes from the rest", {.护甲 = 20}, {.伤害 = 100}, {20, 0, 80}},
    {"armour never stops the breaking share", {.护甲 = 50}, {.伤害 = 10, .破甲 = 0.5f}, {95, 0, 5}},
    {"level 4 scales the raw hit by 0.7", {.等级 = 4}, {.伤害 = 100}, {30, 0, 70}},
    {"level 4, then armour on the scaled hit", {.护甲 = 20, .等级 = 4}, {.伤害 = 100}, {50, 0, 50}},
    {"gear absorbs the whole hit", {.防具 = 50}, {.伤害 = 30, .破甲 = 0.1f}, {100, 20, 30}},
    {"gear break passes the rest of the raw hit on", {.防具 = 10}, {.伤害 = 30, .破甲 = 0.1f}, {80, 0, 30}},
    {"the rest after a gear break meets body armour", {.护甲 = 5, .防具 = 10}, {.伤害 = 30, .破甲 = 0.1f}, {85, 0, 25}},
    {"gear armour", {.防具 = 100, .防具护甲 = 10}, {.伤害 = 40, .破甲 = 0.1f}, {100, 70, 30}},
    {"half penetration splits gear and body", {.防具 = 100}, {.伤害 = 40, .破甲 = 0.1f, .穿透 = 0.5f}, {80, 80, 40}},
    {"full penetration leaves the gear untouched", {.防具 = 100}, {.伤害 = 40, .破甲 = 0.1f, .穿透 = 1}, {60, 100, 40}},
    {"penetration is a share: above 1 counts as 1", {.防具 = 100}, {.伤害 = 40, .破甲 = 0.1f, .穿透 = 2}, {60, 100, 40}},
    {"ratio above 1 counts as 1", {.护甲 = 50}, {.伤害 = 10, .破甲 = 2}, {90, 0, 10}},
    {"health stops at 0", {}, {.伤害 = 500, .破甲 = 1}, {0, 0, 500}},
    {"a hit wholly stopped shows no text", {.护甲 = 100}, {.伤害 = 0}, {100, 0, -1}},
    // Front guard.
    {"front guard: a throw bypasses it", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .弹药 = 伤害_弹药类型::投掷}, {60, 100, 40}},
    {"front guard: a strike from behind bypasses it", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = -1}, {60, 100, 40}},
    {"front guard: a strike from the front meets it", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = 1}, {100, 60, 40}},
    {"front guard facing +x: same x is in front", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = 0}, {100, 60, 40}},
    {"front guard facing -x: same x is behind", {.防具 = 100, .前端 = true, .朝向 = -1}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = 0}, {60, 100, 40}},
    {"front guard facing -x: a strike from +x is from behind", {.防具 = 100, .前端 = true, .朝向 = -1}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = 1}, {60, 100, 40}},
    {"front guard facing -x: a strike from -x meets it", {.防具 = 100, .前端 = true, .朝向 = -1}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = -1}, {100, 60, 40}},
    {"front guard facing -x: a projectile flying -x bypasses it", {.防具 = 100, .前端 = true, .朝向 = -1}, {.伤害 = 40, .破甲 = 0.1f, .弹药 = 伤害_弹药类型::射击, .攻击者 = 来源::子弹, .攻击者x = -3, .子弹方向x = -1}, {60, 100, 40}},
    {"front guard: a projectile flying the way the unit faces bypasses it", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .弹药 = 伤害_弹药类型::射击, .攻击者 = 来源::子弹, .攻击者x = 3, .子弹方向x = 1}, {60, 100, 40}},
    {"front guard: a projectile flying at the unit meets it", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f, .弹药 = 伤害_弹药类型::射击, .攻击者 = 来源::子弹, .攻击者x = 3, .子弹方向x = -1}, {100, 60, 40}},
    {"front guard: no attacker, no bypass", {.防具 = 100, .前端 = true}, {.伤害 = 40, .破甲 = 0.1f}, {100, 60, 40}},
    {"gear that also guards the head is never bypassed", {.防具 = 100, .前端 = true, .头部 = true}, {.伤害 = 40, .破甲 = 0.1f, .弹药 = 伤害_弹药类型::投掷}, {100, 60, 40}},
    {"head guard: a strike from behind meets it", {.防具 = 100, .前端 = true, .头部 = true}, {.伤害 = 40, .破甲 = 0.1f, .攻击者 = 来源::单位, .攻击者x = -1}, {100, 60, 40}},
    // Corrected: a level past 13 gave a negative resistance modifier; levels stop at 4.
    {"a level past 4 counts as 4: the hit is not turned into a heal", {.等级 = 20}, {.伤害 = 100}, {30, 0, 70}},
};

class DamageFormula : public CombatScene {};

TEST_F(DamageFormula, TableOfCases) {
    for (const 伤害案例& c : k伤害表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) {
            r.抗性_护甲 = c.目标.护甲;
            r.抗性_防具_生命值上限 = c.目标.防具;
            r.抗性_防具_生命值 = c.目标.防具;
            r.抗性_防具_护甲 = c.目标.防具护甲;
            r.抗性_防具_前端保护 = c.目标.前端;
            r.抗性_防具_头部保护 = c.目标.头部;
            r.经验_等级 = c.目标.等级;
            r.移动_当前方向 = c.目标.朝向;
        });
        t->更新_状态更新();  // derives armour and the level modifier
        // Stays null for rows without an attacker, and the front guard then has no side to judge
        // by.
        engine::GameObject* 攻击者 = nullptr;
        if (c.攻击.攻击者 == 来源::单位) 攻击者 = &unit("攻击者", {c.攻击.攻击者x, 0})->gameObject();
        if (c.攻击.攻击者 == 来源::子弹) {
            攻击者 = scene.createObject("子弹");
            攻击者->transform().setPosition({c.攻击.攻击者x, 0});
            // Two rows place the projectile at x = 3 and differ only in this direction, with
            // opposite results: flying +x it bypasses the guard of a unit facing +x, flying -x it
            // meets it.
            攻击者->addComponent<测试子弹>()->方向 = {c.攻击.子弹方向x, 0};
        }
        // Texts from earlier rows may still be alive, so the check is on the change in their
        // number.
        const size_t 文字前 = texts().size();
        输出::输出_伤害(&t->gameObject(), 攻击者, c.攻击.伤害, 0, 0, 1, 伤害_属性类型::物理, c.攻击.弹药, c.攻击.破甲, c.攻击.穿透);
        EXPECT_NEAR(t->抗性_生命值, c.结果.生命值, 1e-3);
        EXPECT_NEAR(t->抗性_防具_生命值, c.结果.防具, 1e-3);
        const auto 文字 = texts();
        if (c.结果.文字 < 0) {
            EXPECT_EQ(文字.size(), 文字前);
        } else {
            // Fatal on a mismatch, because the next lines read the last element.
            ASSERT_EQ(文字.size(), 文字前 + 1);
            EXPECT_NEAR(文字.back()->属性_伤害值, c.结果.文字, 1e-3);
            EXPECT_EQ(文字.back()->属性_颜色, (engine::Color{1, 0.6f, 0.6f, 1}));
        }
        EXPECT_FLOAT_EQ(t->状态_受伤, 0.1f);  // the hurt flash follows every hit taken, even a harmless one
        scene.destroy(&t->gameObject());
        if (攻击者) scene.destroy(攻击者);
        steps(1);
    }
}

TEST_F(DamageFormula, GearWearsDownThenBreaksAndPassesTheRestOn) {
    Data_单位主属性* t = unit("铁桶", {0, 0}, [](Data_单位主属性& r) {
        r.抗性_护甲 = 5;
        r.抗性_防具_生命值 = 50;
    });
    t->更新_状态更新();
    // The first hit takes the gear from 50 to 20 and does not reach the body. The second uses up
    // the last 20 and sends the remaining 10 on.
    输出::输出_伤害(&t->gameObject(), nullptr, 30, 0, 0, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0.1f, 0);
    EXPECT_FLOAT_EQ(t->抗性_防具_生命值, 20);
    EXPECT_FLOAT_EQ(t->抗性_生命值, 100);
    输出::输出_伤害(&t->gameObject(), nullptr, 30, 0, 0, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0.1f, 0);
    EXPECT_FLOAT_EQ(t->抗性_防具_生命值, 0);
    // v = 10 reaches the body: 1 + max(0, 9 - min(30, 5)).
    EXPECT_NEAR(t->抗性_生命值, 95, 1e-4);
    // The two hits of one moment read as one number: 30 to the gear, 25 more.
    const auto 文字 = texts();
    ASSERT_EQ(文字.size(), 1u);
    // Of the 25 from the second hit, 20 came off the gear and 5 off the body.
    EXPECT_NEAR(文字[0]->属性_伤害值, 55, 1e-4);
}

// 之前 and 之后 are the drift before and after the hit. 防具抗性 counts only while 防具生命值 is above 0.
struct 击退案例 {
    const char* 名;
    float 击退, 方向, 抗性, 防具抗性, 防具生命值;
    bool 免疫;
    float 之前, 之后;
};

// The new drift is knockback times direction over the total resistance. A size below 1 becomes 0,
// and the rest is clamped to 15 either way. For example, 50 / (10 + 15) = 2 while the gear holds,
// 300 / 10 = 30 is cut to 15, and 5 / 10 = 0.5 gives 0, which also ends a drift of 8. Immunity or
// a total resistance of 0 leaves the old drift as it was.
const 击退案例 k击退表[] = {
    {"below the resistance: nothing", 5, 1, 10, 0, 0, false, 0, 0},
    {"quotient exactly 1 is kept", 10, 1, 10, 0, 0, false, 0, 1},
    {"knockback over resistance", 50, 1, 10, 0, 0, false, 0, 5},
    {"clamped to 15", 300, 1, 10, 0, 0, false, 0, 15},
    {"clamped to -15", 300, -1, 10, 0, 0, false, 0, -15},
    {"gear adds its resistance while it holds", 50, 1, 10, 15, 10, false, 0, 2},
    {"broken gear adds nothing", 50, 1, 10, 15, 0, false, 0, 5},
    {"knockback-immune keeps its drift", 300, 1, 10, 0, 0, true, 4, 4},
    {"a weak hit stops a running drift", 5, 1, 10, 0, 0, false, 8, 0},
    {"a strong hit replaces a running drift", 50, -1, 10, 0, 0, false, 8, -5},
    // Corrected: dividing by 0 would give inf or NaN.
    {"resistance 0 without immunity takes no knockback", 50, 1, 0, 0, 0, false, 3, 3},
    {"resistance 0 and knockback 0 (0/0)", 0, 1, 0, 0, 0, false, 0, 0},
    {"resistance 0 plus a gear share uses the share", 50, 1, 0, 10, 5, false, 0, 5},
};

class Knockback : public CombatScene {};

TEST_F(Knockback, TableOfCases) {
    for (const 击退案例& c : k击退表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) {
            r.抗性_击退 = c.抗性;
            r.抗性_防具_击退 = c.防具抗性;
            r.抗性_防具_生命值 = c.防具生命值;
            r.属性_无法击退 = c.免疫;
            r.移动_击退 = c.之前;
        });
        // Zero damage leaves the drift as the result under test. It is read before the scene
        // steps, since a step would already decay it.
        输出::输出_伤害(&t->gameObject(), nullptr, 0, 0, c.击退, c.方向, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 1);
        EXPECT_FLOAT_EQ(t->移动_击退, c.之后);
        scene.destroy(&t->gameObject());
        steps(1);
    }
}

TEST_F(Knockback, ZeroResistanceNeverCorruptsThePosition) {
    Data_单位主属性* t = unit("无抗", {2, 1}, [](Data_单位主属性& r) { r.抗性_击退 = 0; });
    steps(1);
    // Cleared so that the count below sees only warnings raised by these hits.
    engine::log::clearHistory();
    for (int i = 0; i < 3; ++i) {
        // The first hit would divide 50 by 0 and the second 0 by 0, the cases that give infinity
        // and NaN. The steps after them would carry a bad drift into the position.
        输出::输出_伤害(&t->gameObject(), nullptr, 10, 0, 50, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 0);
        输出::输出_伤害(&t->gameObject(), nullptr, 10, 0, 0, 0, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 0);
        steps(5);
    }
    EXPECT_TRUE(std::isfinite(t->transform().position().x));
    EXPECT_FLOAT_EQ(t->transform().position().x, 2);
    EXPECT_NEAR(t->抗性_生命值, 100 - 6 * 10, 1e-3);  // the damage still lands
    int warnings = 0;
    for (const std::string& line : engine::log::history())
        if (line.find("knockback resistance") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);  // said once per unit, not per hit
}

TEST_F(Knockback, BadArgumentsAndABadDriftNeverReachThePosition) {
    Data_单位主属性* t = unit("目标", {0, 0}, [](Data_单位主属性& r) { r.抗性_击退 = 1e-40f; });  // denormal: the quotient overflows
    // Direction 0 makes the quotient 0 even over this tiny resistance, and a damage that is not a
    // number takes no health.
    输出::输出_伤害(&t->gameObject(), nullptr, NAN, 0, 50, 0, 伤害_属性类型::物理, 伤害_弹药类型::近战, NAN, NAN);
    EXPECT_FLOAT_EQ(t->移动_击退, 0);
    EXPECT_FLOAT_EQ(t->抗性_生命值, 100);
    // Here 50 / 1e-40 is beyond the range of a float, and the overflow must end at the limit of
    // -15.
    输出::输出_伤害(&t->gameObject(), nullptr, 0, 0, 50, -1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 0);
    EXPECT_FLOAT_EQ(t->移动_击退, -15);
    t->移动_击退 = NAN;  // written by some other code
    // The drift update itself has to replace the NaN with 0, because no hit comes in between to
    // overwrite it.
    steps(2);
    EXPECT_FLOAT_EQ(t->移动_击退, 0);
    EXPECT_TRUE(std::isfinite(t->transform().position().x));
}

TEST_F(Knockback, DriftDecaysBySixthPerFrameAndCoversAboutOneAndAHalfUnits) {
    Data_单位主属性* t = unit("目标", {0, 0}, [](Data_单位主属性& r) { r.移动_击退 = 15; });
    steps(1);
    // One step keeps five sixths of the drift, 15 * 5 / 6 = 12.5, while the move used the value
    // before the decay, 15 / 60 = 0.25.
    EXPECT_NEAR(t->移动_击退, 12.5f, 1e-4);
    EXPECT_NEAR(t->transform().position().x, 0.25f, 1e-5);
    steps(29);
    // After 30 steps in all, 15 * (5/6)^30 is about 0.06.
    EXPECT_LT(t->移动_击退, 0.1f);
    steps(600);
    // The moves form a geometric series: 0.25 / (1 - 5/6) = 1.5 units in total.
    EXPECT_NEAR(t->transform().position().x, 1.5f, 1e-3);

    Data_单位主属性* back = unit("后退", {0, 0}, [](Data_单位主属性& r) { r.移动_击退 = -15; });
    steps(600);
    EXPECT_NEAR(back->transform().position().x, -1.5f, 1e-3);
}

// The text holds the health really gained, not the amount asked for: 15 given at 95 of 100 shows
// 5.
struct 治疗案例 {
    const char* 名;
    float 生命值, 上限, 治疗;
    float 之后;
    float 文字;  // < 0: none
};

// Healing adds the smaller of the amount and the room below the maximum, and only when that is
// above 0. Health already over the maximum is not cut back, so 120 of 100 stays 120.
const 治疗案例 k治疗表[] = {
    {"healing stops at the maximum", 95, 100, 15, 100, 5},
    {"full health: nothing, no text", 100, 100, 15, 100, -1},
    {"a dead unit is raised like any other", 0, 100, 15, 15, 15},
    {"above the maximum already: nothing", 120, 100, 15, 120, -1},
    {"a negative amount does nothing", 50, 100, -10, 50, -1},
    {"a non-number amount does nothing", 50, 100, NAN, 50, -1},
};

TEST_F(DamageFormula, HealTable) {
    for (const 治疗案例& c : k治疗表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* t = unit("目标", {0, 0}, [&](Data_单位主属性& r) {
            r.抗性_生命值 = c.生命值;
            r.抗性_生命值_上限 = c.上限;
        });
        const size_t 文字前 = texts().size();
        输出::输出_治疗(&t->gameObject(), nullptr, c.治疗);
        EXPECT_FLOAT_EQ(t->抗性_生命值, c.之后);
        if (c.文字 < 0) {
            // Healing that changes nothing must not add a text, so the count has to stay the same.
            EXPECT_EQ(texts().size(), 文字前);
        } else {
            ASSERT_EQ(texts().size(), 文字前 + 1);
            EXPECT_FLOAT_EQ(texts().back()->属性_伤害值, c.文字);
            EXPECT_EQ(texts().back()->属性_颜色, (engine::Color{0.6f, 1, 0.6f, 1}));
        }
        EXPECT_FLOAT_EQ(t->状态_受伤, 0);  // healing is no hurt
        scene.destroy(&t->gameObject());
        steps(1);
    }
}

TEST_F(DamageFormula, AbsentTargetAndObjectsWithoutARecord) {
    // A null target has no state to compare, so these two calls pass by returning and by adding no
    // text.
    输出::输出_伤害(nullptr, nullptr, 10, 0, 0, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 0);
    输出::输出_治疗(nullptr, nullptr, 10);
    engine::GameObject* box = scene.createObject("木箱");
    auto* 行为 = box->addComponent<测试行为>();
    输出::输出_伤害(box, nullptr, 10, 3, 0, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0, 0);
    EXPECT_EQ(行为->收到, 1);  // the other handlers still hear it
    EXPECT_TRUE(texts().empty());
}

// Parry and shield, as a table: which hits the sword bamboo lets through.
struct 格挡案例 {
    const char* 名;
    const char* 状态;
    // Lets a parry happen even while the animation is "gd".
    bool 格挡标志;
    float 攻击者x;  // bamboo at 0, facing +x
    伤害_属性类型 属性;
    伤害_弹药类型 弹药;
    bool 有攻击者;
    // True when the whole hit is refused: damage, hurt flash and knockback together.
    bool 免伤;
};

// A parry needs an attacker at the bamboo's x or ahead of it, a physical melee hit, and either the
// "stand" animation or "gd" with the flag up. Each row that is taken breaks just one of these
// conditions.
const 格挡案例 k格挡表[] = {
    {"frontal physical melee while standing is parried", "stand", false, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, true, true},
    {"attacker at the same x counts as in front", "stand", false, 0, 伤害_属性类型::物理, 伤害_弹药类型::近战, true, true},
    {"from behind is taken", "stand", false, -1, 伤害_属性类型::物理, 伤害_弹药类型::近战, true, false},
    {"a shot is taken", "stand", false, 1, 伤害_属性类型::物理, 伤害_弹药类型::射击, true, false},
    {"a magic blow is taken", "stand", false, 1, 伤害_属性类型::魔法, 伤害_弹药类型::近战, true, false},
    {"no attacker: taken", "stand", false, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, false, false},
    {"during gd a second blow is taken", "gd", false, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, true, false},
    {"during gd with the guard flag up it is parried", "gd", true, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, true, true},
};

TEST_F(DamageFormula, SwordBambooParryTable) {
    for (const 格挡案例& c : k格挡表) {
        SCOPED_TRACE(c.名);
        Data_单位主属性* 竹 = unit("剑竹", {0, 0}, [&](Data_单位主属性& r) {
            r.属性_名字 = "剑竹";
            r.动画_当前动画 = c.状态;
            r.状态_剑竹格挡 = c.格挡标志;
        });
        engine::GameObject* 攻击者 = c.有攻击者 ? &unit("僵尸", {c.攻击者x, 0})->gameObject() : nullptr;
        // The push of 50 towards -x over resistance 1 is clamped to -15, so a hit that gets
        // through shows in the drift as well as in the health, 100 - 30 = 70.
        输出::输出_伤害(&竹->gameObject(), 攻击者, 30, 0, 50, -1, c.属性, c.弹药, 0.1f, 0);
        if (c.免伤) {
            EXPECT_FLOAT_EQ(竹->抗性_生命值, 100);
            EXPECT_FLOAT_EQ(竹->状态_受伤, 0);
            EXPECT_FLOAT_EQ(竹->移动_击退, 0);
        } else {
            EXPECT_FLOAT_EQ(竹->抗性_生命值, 70);
            EXPECT_FLOAT_EQ(竹->移动_击退, -15);
        }
        scene.destroy(&竹->gameObject());
        if (攻击者) scene.destroy(攻击者);
        steps(1);
    }
}

TEST_F(DamageFormula, ParryAndShieldSeeTheStateAsTheHitArrived) {
    // The behaviours come before the records on their objects and change the
    // state the record tests, as the sword bamboo and blossom guard do.
    engine::GameObject* 竹 = scene.createObject("剑竹");
    auto* 竹行为 = 竹->addComponent<测试行为>();
    // The reaction puts the bamboo into "gd" with the guard flag down, a state that does not
    // parry. If the record tested the state after this ran, the first blow would cost 30 health.
    竹行为->反应 = [](测试行为& b, const game::伤害参数&) { b.gameObject().getComponent<Data_单位主属性>()->动画_当前动画 = "gd"; };
    auto* 竹记录 = 竹->addComponent<Data_单位主属性>();
    竹记录->属性_名字 = "剑竹";
    // These records are added by hand so that they follow the behaviours, which means the health
    // that unit() would set has to be set here.
    竹记录->抗性_生命值 = 竹记录->抗性_生命值_上限 = 100;
    竹记录->动画_当前动画 = "stand";

    engine::GameObject* 守卫 = scene.createObject("繁花守卫");
    auto* 守卫行为 = 守卫->addComponent<测试行为>();
    守卫行为->技能_间隔 = 守卫行为->技能_间隔上限;                                 // charged
    守卫行为->反应 = [](测试行为& b, const game::伤害参数&) { b.技能_间隔 = 0; };  // the burst spends it
    auto* 守卫记录 = 守卫->addComponent<Data_单位主属性>();
    守卫记录->属性_名字 = "繁花守卫";
    守卫记录->抗性_生命值 = 守卫记录->抗性_生命值_上限 = 100;

    engine::GameObject* 僵尸 = &unit("僵尸", {1, 0})->gameObject();
    输出::输出_伤害(竹, 僵尸, 30, 0, 0, -1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0.1f, 0);
    // A magic shot, which the parry would let through, so only the guard's charge can stop it.
    输出::输出_伤害(守卫, 僵尸, 30, 0, 0, -1, 伤害_属性类型::魔法, 伤害_弹药类型::射击, 0.1f, 0);
    EXPECT_FLOAT_EQ(竹记录->抗性_生命值, 100);
    EXPECT_FLOAT_EQ(守卫记录->抗性_生命值, 100);
    EXPECT_EQ(竹记录->动画_当前动画, "gd");

    // The next blow finds the bamboo in "gd" and the guard spent.
    输出::输出_伤害(竹, 僵尸, 30, 0, 0, -1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 0.1f, 0);
    输出::输出_伤害(守卫, 僵尸, 30, 0, 0, -1, 伤害_属性类型::魔法, 伤害_弹药类型::射击, 0.1f, 0);
    EXPECT_FLOAT_EQ(竹记录->抗性_生命值, 70);
    EXPECT_FLOAT_EQ(守卫记录->抗性_生命值, 70);

    // A dead guard is not shielded.
    守卫行为->技能_间隔 = 守卫行为->技能_间隔上限;
    // With the reaction removed the charge stays full, so death is the only reason left for the
    // shield to fail.
    守卫行为->反应 = nullptr;
    守卫记录->抗性_生命值 = 0;
    // Health is already 0 and can't show that the hit landed, so the drift does: 300 over
    // resistance 1 is clamped to 15.
    守卫记录->抗性_击退 = 1;
    输出::输出_伤害(守卫, 僵尸, 30, 0, 300, 1, 伤害_属性类型::魔法, 伤害_弹药类型::射击, 0.1f, 0);
    EXPECT_FLOAT_EQ(守卫记录->移动_击退, 15);
}

}  // namespace
}  // namespace combat_test
