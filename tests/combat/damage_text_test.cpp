#include "combat/output.h"
#include "combat_fixture.h"

using game::Data_伤害文字;
using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::输出;

namespace combat_test {
namespace {

class DamageTextOnHit : public CombatScene {
protected:
    void hit(Data_单位主属性* t, float damage) { 输出::输出_伤害(&t->gameObject(), nullptr, damage, 0, 0, 1, 伤害_属性类型::物理, 伤害_弹药类型::近战, 1, 0); }
};

TEST_F(DamageTextOnHit, PopsWithinTheBodyAtNoRotationWithValueAndColour) {
    Data_单位主属性* t = unit("目标", {2, -1}, [](Data_单位主属性& r) {
        r.判断_碰撞范围 = 0.5f;
        r.判断_身高 = 2;
        r.属性_尺寸 = 3;  // the offsets do not follow the size
        r.抗性_生命值 = 10000;
    });
    float minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (int i = 0; i < 200; ++i) {
        hit(t, 10);
        texts().back()->属性_合并时间 = -1;  // takes no more hits: the next pops anew
    }
    const auto all = texts();
    ASSERT_EQ(all.size(), 200u);
    for (auto* x : all) {
        const engine::Vec2 p = x->transform().position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        EXPECT_FLOAT_EQ(x->transform().rotation(), 0);
        EXPECT_FLOAT_EQ(x->属性_伤害值, 10);
    }
    EXPECT_GE(minX, 1.5f);
    EXPECT_LE(maxX, 2.5f);
    EXPECT_GE(minY, -1.0f);
    EXPECT_LE(maxY, 1.0f);
    EXPECT_LT(minX, 1.7f);  // spread over the whole range, not one point
    EXPECT_GT(maxY, 0.8f);
}

// Hits in quick succession add up in one text of their colour, drawn larger
// the more it says; a heal pops its own; later hits pop a new one.
TEST_F(DamageTextOnHit, AVolleyAddsUpInOneGrowingTextAndLaterHitsPopANewOne) {
    Data_单位主属性* t = unit("目标", {0, 0}, [](Data_单位主属性& r) { r.抗性_生命值_上限 = r.抗性_生命值 = 10000; });
    hit(t, 8);
    ASSERT_EQ(texts().size(), 1u);
    hit(t, 30);
    hit(t, 30);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_FLOAT_EQ(texts()[0]->属性_伤害值, 68);
    EXPECT_GT(Data_伤害文字::判断_字号(68), Data_伤害文字::判断_字号(8));
    输出::输出_治疗(&t->gameObject(), nullptr, 10);
    EXPECT_EQ(texts().size(), 2u);
    steps(30);  // half a second: the first text no longer takes hits
    hit(t, 5);
    EXPECT_EQ(texts().size(), 3u);
    EXPECT_FLOAT_EQ(Data_伤害文字::判断_字号(5), 24);
    EXPECT_FLOAT_EQ(Data_伤害文字::判断_字号(1e6f), 40);
}

TEST_F(DamageTextOnHit, TheSettingHidesTextsButNotTheDamage) {
    Data_单位主属性* t = unit("目标");
    settings.setInt("设置_显示伤害", 0);
    hit(t, 30);
    输出::输出_治疗(&t->gameObject(), nullptr, 10);
    EXPECT_TRUE(texts().empty());
    EXPECT_FLOAT_EQ(t->抗性_生命值, 80);
    settings.setInt("设置_显示伤害", 1);
    hit(t, 30);
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(DamageTextOnHit, WithoutTheTemplateTheHitStillLands) {
    engine::DataIndex empty;
    engine::DataIndex::setCurrent(&empty);
    Data_单位主属性* t = unit("目标");
    hit(t, 30);
    EXPECT_FLOAT_EQ(t->抗性_生命值, 70);
    EXPECT_TRUE(texts().empty());
    engine::DataIndex::setCurrent(nullptr);
    hit(t, 30);
    EXPECT_FLOAT_EQ(t->抗性_生命值, 40);
}

TEST_F(DamageTextOnHit, ATextLivesOneSecondOfGameTime) {
    Data_单位主属性* t = unit("目标");
    hit(t, 30);
    manager->游戏属性_游戏速度 = 0;
    steps(120);
    EXPECT_EQ(texts().size(), 1u);
    manager->游戏属性_游戏速度 = 2;
    steps(29);
    EXPECT_EQ(texts().size(), 1u);
    steps(2);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace combat_test
