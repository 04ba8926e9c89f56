// The rake: which enemy it strikes, the blow and the stun, its layer, and a
// skill object as a damage source without a unit record.

#include "skills_equipment/rake.h"

#include "combat/damage_message.h"
#include "skill_fixture.h"

using game::AI_钉耙;
using game::Data_技能主属性;

namespace fight_test {
namespace {

class Rake : public SkillScene {
protected:
    Data_技能主属性* rake(float x = 0, int row = 1, const std::function<void(Data_技能主属性&)>& setup = {}) { return skill("测试钉耙", x, row, setup); }
};

// Size is compared first and distance only decides between equal sizes. Unit a is created first in
// each case, so the table also covers the wanted target being listed second.
TEST_F(Rake, StrikesTheLargerBodyThenTheNearerWithABlowAndAFourSecondStun) {
    const struct {
        const char* what;
        float sizeA, xA, sizeB, xB;
        bool aStruck;
    } cases[] = {
        {"larger body wins though farther", 1, 0.5f, 3, 1.5f, false},
        {"larger body wins though it entered first", 3, 1.5f, 1, 0.5f, true},
        {"equal bodies: the nearer", 1, 0.5f, 1, 1.5f, true},
        {"equal bodies: the nearer, listed second", 1, 1.5f, 1, 0.5f, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Zombies of earlier cases are left standing, so each case moves to a fresh row to keep
        // them out of the rake's choice.
        const int r = ++row;
        Data_单位主属性* a = zombie(c.xA, r, [&](Data_单位主属性& z) { z.判断_体型 = c.sizeA; });
        Data_单位主属性* b = zombie(c.xB, r, [&](Data_单位主属性& z) { z.判断_体型 = c.sizeB; });
        // One reading serves for both zombies, as they start with the same health.
        const float health = a->抗性_生命值;
        ASSERT_TRUE(untilGone(rake(0, r)));
        Data_单位主属性* struck = c.aStruck ? a : b;
        Data_单位主属性* spared = c.aStruck ? b : a;
        EXPECT_LT(struck->抗性_生命值, health);
        // The stun has already been running down between the blow and the rake's disappearance, so
        // less than the full four seconds is left.
        EXPECT_GT(struck->状态_晕厥, 3.0f);
        EXPECT_EQ(spared->抗性_生命值, health);
        EXPECT_EQ(spared->状态_晕厥, 0);
    }
}

// Reach is measured to the edge of the body: a centre at 2.4 still leaves more than 2 to the edge
// and is out. The other rejected cases stand at 1, so distance cannot be the reason they are
// spared.
TEST_F(Rake, HitsOnlyALivingVisibleEnemyOnTheGroundLowOrLowInTheAirWithinReach) {
    using T = game::单位_碰撞类型;
    const struct {
        const char* what;
        float x;
        std::function<void(Data_单位主属性&)> setup;
        bool struck;
    } cases[] = {
        {"an enemy on the ground", 1, {}, true},
        {"low", 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::低矮; }, true},
        {"low in the air", 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::低空; }, true},
        {"flying", 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::飞行; }, false},
        {"prone", 1, [](Data_单位主属性& r) { r.判断_碰撞类型 = T::伏地; }, false},
        {"own camp", 1, [](Data_单位主属性& r) { r.判断_阵营 = 1; }, false},
        {"edge distance above 2", 2.4f, {}, false},
        {"undetectable", 1, [](Data_单位主属性& r) { r.无法检测_真实 = true; }, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Eight cases share six rows, so the seventh and eighth return to rows 1 and 2. That is
        // why each enemy is destroyed at the end of its case.
        const int r = row++ % 6 + 1;
        Data_单位主属性* z = enemy(c.x, r, c.setup);
        const float health = z->抗性_生命值;
        ASSERT_TRUE(untilGone(rake(0, r)));
        EXPECT_EQ(z->抗性_生命值 < health, c.struck);
        scene.destroy(&z->gameObject());
        frames(2);
    }
}

// The zombie stands to the left of a rake facing left, yet the knockback is expected to be
// positive: its sign follows neither the facing nor the side of the target.
TEST_F(Rake, FacingLeftItStillKnocksBackTowardsPlusXAndSitsOnItsCampsHitBoxLayer) {
    Data_单位主属性* z = zombie(-1);
    Data_技能主属性* left = rake(0, 1, [](Data_技能主属性& r) { r.移动_前进方向 = -1; });
    // The mirrored scale and the layer are read after one frame, once the rake has had its start.
    frames(1);
    EXPECT_EQ(left->transform().localScale().x, -1);
    EXPECT_EQ(left->gameObject().layer(), 15);
    ASSERT_TRUE(untilGone(left));
    EXPECT_GT(z->移动_击退, 0);

    Data_技能主属性* enemy = rake(0, 2, [](Data_技能主属性& r) { r.判断_阵营 = 2; });
    frames(1);
    EXPECT_EQ(enemy->gameObject().layer(), 16);
}

TEST_F(Rake, ItsBlowComesFromAnObjectWithoutAUnitRecordAndAGoneTargetIsNotStruckAgain) {
    // A zombie with front gear reads the source's position and kind.
    Data_单位主属性* z = zombie(1, 1, [](Data_单位主属性& r) {
        r.抗性_防具 = "路障";
        r.抗性_防具_前端保护 = true;
        r.抗性_防具_生命值上限 = r.抗性_防具_生命值 = 100;
    });
    Data_技能主属性* r = rake();
    frames(3);
    auto* ai = r->gameObject().getComponent<AI_钉耙>();
    // The animation event is sent by hand, which allows two strikes from one rake at chosen
    // moments.
    ai->响应_事件响应("frameEvent", "ATTACK");
    EXPECT_LT(z->抗性_防具_生命值, 100);
    // Read again after the first blow, so the second strike is measured on its own.
    const float health = z->抗性_生命值, gear = z->抗性_防具_生命值;
    z->transform().setPosition({4, rowY(1)});  // still listed, out of reach
    ai->响应_事件响应("frameEvent", "ATTACK");
    EXPECT_EQ(z->抗性_生命值, health);
    EXPECT_EQ(z->抗性_防具_生命值, gear);
    // The second scan must clear the target. Keeping the one from the first strike would hit a
    // zombie that is now out of reach.
    EXPECT_EQ(ai->判断_当前目标.get(), nullptr);
}

}  // namespace
}  // namespace fight_test
