/*
 * Builds a unit with 100 health and 200 gear health, hangs a bar with six strip images under it
 * and wires the references by hand. The tests change the unit's record, step frames and read the
 * fill amounts and whether the bar's root is active. Health and gear have three strips each: the
 * current value, a damage band that lags behind after a hit, and a heal band that runs ahead after
 * healing.
 */
#include <gtest/gtest.h>

#include "combat/unit_record.h"
#include "platform/ui/image.h"
#include "presentation/health_bar.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

using game::Data_单位主属性;
using game::Data_生命值条;

class HealthBar : public PresentationScene {
protected:
    void SetUp() override {
        PresentationScene::SetUp();
        // The scope lasts until SetUp returns, so the objects are both created and wired inside
        // it.
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* u = scene.createObject("单位");
        unit = u->addComponent<Data_单位主属性>();
        unit->抗性_生命值_上限 = unit->抗性_生命值 = 100;
        unit->抗性_防具_生命值上限 = unit->抗性_防具_生命值 = 200;
        unit->抗性_击退 = 1;
        engine::GameObject* holder = scene.createObject("生命值条", &u->transform());
        bar = holder->addComponent<Data_生命值条>();
        root = scene.createObject("条", &holder->transform());
        bar->Data_主属性 = unit;
        bar->UI_生命值 = root;
        bar->UI_生命值条_生命值 = image("生命值");
        bar->UI_生命值条_伤害过渡 = image("伤害过渡");
        bar->UI_生命值条_治疗过渡 = image("治疗过渡");
        bar->UI_防具_生命值 = image("防具");
        bar->UI_防具_伤害过渡 = image("防具伤害过渡");
        bar->UI_防具_治疗过渡 = image("防具治疗过渡");
    }
    engine::Image* image(const char* name) {
        auto* i = scene.createObject(name, &root->transform())->addComponent<engine::Image>();
        i->fillMethod = engine::Image::Fill::Horizontal;
        return i;
    }
    // The reference must be set, as it is dereferenced without a check; tests that clear a strip
    // read a different one.
    float fill(const engine::Ref<engine::Image>& i) const { return i->fillAmount; }

    Data_单位主属性* unit = nullptr;
    Data_生命值条* bar = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(HealthBar, HiddenAtFullHealthAndGearShownOnceDamagedUntilHealed) {
    steps(2);
    EXPECT_FALSE(root->activeSelf());
    unit->抗性_生命值 = 99;
    steps(2);  // the first frame still shows the full value it had
    EXPECT_TRUE(root->activeSelf());
    steps(600);  // a damaged unit keeps its bar
    EXPECT_TRUE(root->activeSelf());
    unit->抗性_生命值 = 100;
    steps(2);
    EXPECT_FALSE(root->activeSelf());
    unit->抗性_防具_生命值 = 150;
    steps(2);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(HealthBar, AHitDropsTheStripAtOnceAndTheDamageBandCatchesUpWithinAboutASecond) {
    steps(1);
    // 40 of 100 health puts the strip and the heal band at 0.4 in the same frame, while the damage
    // band still shows the old full value.
    unit->抗性_生命值 = 40;
    steps(1);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_生命值), 0.4f);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_伤害过渡), 1.0f);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_治疗过渡), 0.4f);
    steps(30);
    EXPECT_GT(fill(bar->UI_生命值条_伤害过渡), 0.45f);
    EXPECT_LT(fill(bar->UI_生命值条_伤害过渡), 0.7f);
    steps(60);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_伤害过渡), 0.4f);
    EXPECT_FLOAT_EQ(bar->属性_显示生命值, 40);  // snapped within 1 point
}

TEST_F(HealthBar, AHealJumpsTheHealBandAndTheStripGrowsTowardsIt) {
    unit->抗性_生命值 = 40;
    // The displayed value has to drop to 40 before the heal; otherwise the strip would have no gap
    // to grow across.
    steps(2);
    unit->抗性_生命值 = 70;
    steps(1);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_治疗过渡), 0.7f);
    // On the first frame after the heal only the heal band has moved, to 70/100. The other two
    // still show 40/100 and close the gap over the following frames.
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_生命值), 0.4f);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_伤害过渡), 0.4f);
    steps(100);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_生命值), 0.7f);
}

TEST_F(HealthBar, GearStripsFollowTheGearAndADeadUnitSnapsToZero) {
    steps(1);
    unit->抗性_防具_生命值 = 50;
    unit->抗性_生命值 = 0;
    steps(1);
    // Gear is measured against its own maximum: 50/200 = 0.25.
    EXPECT_FLOAT_EQ(fill(bar->UI_防具_生命值), 0.25f);
    EXPECT_FLOAT_EQ(fill(bar->UI_防具_伤害过渡), 1.0f);
    steps(120);
    // Two seconds are enough for both displayed values to land exactly on their targets, zero
    // included.
    EXPECT_FLOAT_EQ(bar->属性_显示生命值, 0);
    EXPECT_FLOAT_EQ(bar->属性_显示防具值, 50);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_伤害过渡), 0);
}

TEST_F(HealthBar, AUnitWithoutGearShowsOnlyMissingHealthAndEmptyGearStrips) {
    unit->抗性_防具_生命值上限 = unit->抗性_防具_生命值 = 0;
    // Gear of 0 out of 0 does not count as damaged, so full health alone keeps the bar hidden.
    steps(2);
    EXPECT_FALSE(root->activeSelf());
    unit->抗性_生命值 = 50;
    steps(2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(fill(bar->UI_防具_生命值), 0);  // not NaN from 0 / 0
    EXPECT_FLOAT_EQ(fill(bar->UI_防具_伤害过渡), 0);
}

TEST_F(HealthBar, TheSettingHidesEveryBarAndTheBarFollowsTheUnitsScale) {
    unit->抗性_生命值 = 50;
    unit->transform().setLocalScale({-1.5f, 1.5f});
    // The unit is damaged, so only the setting can be what hides the bar here.
    settings.setInt("设置_显示生命值", 0);
    steps(2);
    EXPECT_FALSE(root->activeSelf());
    settings.setInt("设置_显示生命值", 1);
    steps(1);
    EXPECT_TRUE(root->activeSelf());
    // The root takes the unit's own scale, including its sign. As it also sits below the unit, the
    // two flips cancel: -1.5 * -1.5 is positive, and the bar is not mirrored.
    EXPECT_EQ(root->transform().localScale(), (engine::Vec2{-1.5f, 1.5f}));
}

TEST_F(HealthBar, WithoutItsUnitTheBarHidesAndDoesNothing) {
    unit->抗性_生命值 = 50;
    steps(2);
    EXPECT_TRUE(root->activeSelf());
    // The bar was visible just before, so the next check shows that losing the unit hides it.
    bar->Data_主属性 = nullptr;
    steps(1);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(HealthBar, MissingStripImagesAreSkipped) {
    // One health strip and one gear strip are cleared; the remaining heal band must still reach
    // 10/100.
    bar->UI_生命值条_生命值 = nullptr;
    bar->UI_防具_治疗过渡 = nullptr;
    unit->抗性_生命值 = 10;
    steps(3);
    EXPECT_FLOAT_EQ(fill(bar->UI_生命值条_治疗过渡), 0.1f);
}

}  // namespace
}  // namespace presentation_test
