// The game's own presentation templates, loaded from data/: the damage text a
// hit pops, and the health bar a unit template carries as a nested instance.

#include <gtest/gtest.h>

#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/damage_text.h"
#include "presentation/health_bar.h"
#include "presentation_fixture.h"

namespace presentation_test {
namespace {

class GameTemplates : public PresentationScene {
protected:
    void SetUp() override {
        // Runs before the index loads, so the engine's types are already registered when the
        // template files are read.
        engine::registerEngineTypes();
        PresentationScene::SetUp();
        engine::DataErrors errors;
        // On failure the first load error is printed, which names the problem in the data.
        ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors)) << (errors.empty() ? "" : errors.all().front().toString());
    }
};

TEST_F(GameTemplates, AUnitCarriesTheHealthBarAsANestedInstance) {
    // The unit template nests the bar by name, and the "." override points the bar's unit
    // reference at the node that holds the record. The checks below confirm that link and that the
    // bar's own strip references survive the nesting.
    addTemplate(R"({"name": "带血条的单位", "components": [
        {"class": "Data_单位主属性", "抗性_生命值_上限": 200, "抗性_生命值": 200, "抗性_击退": 1}],
      "children": [{"template": "UI_生命值条", "position": [0, 2.2], "overrides": {"Data_生命值条": {"Data_主属性": "."}}}]})");
    engine::GameObject* unit = spawn("带血条的单位", {1, 1});
    ASSERT_TRUE(unit);
    auto* record = unit->getComponent<game::Data_单位主属性>();
    auto* bar = unit->getComponentInChildren<game::Data_生命值条>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Data_主属性.get(), record);
    ASSERT_TRUE(bar->UI_生命值);
    ASSERT_TRUE(bar->UI_生命值条_生命值);
    ASSERT_TRUE(bar->UI_防具_生命值);
    steps(1);
    EXPECT_FALSE(bar->UI_生命值->activeSelf());
    // 50 of 200 health fills the strip to 0.25, read after two steps because the first frame can
    // still show the old value.
    record->抗性_生命值 = 50;
    steps(2);
    EXPECT_TRUE(bar->UI_生命值->activeSelf());
    EXPECT_FLOAT_EQ(bar->UI_生命值条_生命值->fillAmount, 0.25f);
}

TEST_F(GameTemplates, TheDamageTextTemplateShowsTheNumber) {
    engine::GameObject* o = spawn("Obj_伤害文字", {0, 0});
    ASSERT_TRUE(o);
    auto* t = o->getComponent<game::Data_伤害文字>();
    ASSERT_TRUE(t);
    // The value is set before the first step, which writes the text; 41.9 is cut to 41, not
    // rounded to 42.
    t->属性_伤害值 = 41.9f;
    steps(1);
    ASSERT_TRUE(t->UI_文字);
    EXPECT_EQ(t->UI_文字->text, "41");
}

}  // namespace
}  // namespace presentation_test
