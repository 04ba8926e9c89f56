/*
 * Spawns damage texts from a small template and follows them from their first frame until they
 * destroy themselves. A test sets the value and colour right after spawning, and the first step
 * turns them into the shown text, its opacity and a random launch speed. Later steps move, shrink
 * and age the text by game time, so the game speed decides how many frames it lives.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "presentation/damage_text.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

using game::Data_伤害文字;

TEST(DamageTextNumber, TruncatesTowardsZero) {
    const struct {
        // The fraction is dropped towards zero, so -3.7 gives "-3" and -0.4 gives "0" without a
        // sign. NaN and 1e30, which no int can hold, also give "0".
        float value;
        const char* shown;
    } cases[] = {{12.7f, "12"}, {0.4f, "0"}, {-0.4f, "0"}, {-3.7f, "-3"}, {270, "270"}, {1e30f, "0"}, {std::nanf(""), "0"}};
    for (const auto& c : cases) EXPECT_EQ(Data_伤害文字::判断_显示文字(c.value), c.shown) << c.value;
}

class DamageText : public PresentationScene {
protected:
    void SetUp() override {
        PresentationScene::SetUp();
        addTemplate(R"({"name": "Obj_伤害文字", "components": [
            {"class": "Canvas", "space": 1, "size": [120, 40]},
            {"class": "Data_伤害文字", "UI_文字": "数字"}],
          "children": [{"name": "数字", "components": [{"class": "Text", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]})");
    }
    // A text as the unit record makes it: value and colour set before its start.
    Data_伤害文字* pop(float value, engine::Vec2 at = {1, -2}) {
        engine::GameObject* o = spawn("Obj_伤害文字", at);
        auto* t = o->getComponent<Data_伤害文字>();
        t->属性_伤害值 = value;
        // The alpha of 0.1 differs from the expected 0.8, which shows that the text replaces it
        // and keeps only the red, green and blue.
        t->属性_颜色 = {1, 0.5f, 0.25f, 0.1f};
        return t;
    }
};

TEST_F(DamageText, ShowsTheValueInItsColourAtFourFifthsOpacity) {
    Data_伤害文字* t = pop(12.7f);
    steps(1);
    const engine::Text* text = t->UI_文字.get();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "12");
    EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0.25f, 0.8f}));
    EXPECT_GE(t->速度X, -1.0f);
    EXPECT_LE(t->速度X, 1.0f);
    // Drawn in [2, 4], falling at twice that; one frame of the fall has passed.
    const float drawn = t->速度Y下落 / 2;
    EXPECT_GE(drawn, 2.0f);
    EXPECT_LE(drawn, 4.0f);
    // With a drawn speed of 3 the fall is 6 per second, so one frame leaves 3 - 6/60 = 2.9.
    EXPECT_NEAR(t->速度Y, drawn - t->速度Y下落 / 60, 1e-5f);
}

TEST_F(DamageText, RisesFallsBackAndVanishesAfterOneSecondOfGameTime) {
    const engine::Vec2 p0{1, -2};
    engine::Ref<Data_伤害文字> ref(pop(30, p0));
    float highest = p0.y;
    for (int i = 0; i < 59; ++i) {
        steps(1);
        ASSERT_TRUE(ref) << "frame " << i;
        highest = std::max(highest, ref->transform().position().y);
    }
    // Up by about a quarter of its speed at half a second, back near the start at the end.
    EXPECT_GT(highest - p0.y, 0.45f);
    EXPECT_NEAR(ref->transform().position().y, p0.y, 0.15f);
    EXPECT_NEAR(ref->transform().position().x, p0.x + ref->速度X * 59 / 60, 1e-3f);
    EXPECT_NEAR(ref->transform().localScale().x, 1 - 0.0075f * 59 / 60, 1e-4f);
    // Frames 60 and 61 carry the age past one second, and the reference turns false once the text
    // is destroyed.
    steps(2);
    EXPECT_FALSE(ref);
}

TEST_F(DamageText, StandsStillWhilePausedAndHurriesAtDoubleSpeed) {
    Data_伤害文字* t = pop(5);
    engine::Ref<Data_伤害文字> ref(t);
    // Pausing before the first step keeps the lifetime at exactly 1.
    manager->游戏属性_游戏速度 = 0;
    steps(1);
    const engine::Vec2 p = t->transform().position();
    steps(300);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->transform().position(), p);
    EXPECT_FLOAT_EQ(ref->属性_生命周期, 1);
    manager->游戏属性_游戏速度 = 2;
    // Each frame now counts 2/60 s: 29 frames make 0.97 s and 31 make 1.03 s.
    steps(29);
    EXPECT_TRUE(ref);
    steps(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace presentation_test
