// A scene offers the green-belt card only where its promise can come true: a
// board of six rows (one plant per cell, six leaf plants of one kind in a
// column) and a leaf plant among the cards it offers.

#include "board/map_row.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "front_end_fixture.h"
#include "platform/data/template.h"

namespace front_end_test {
namespace {

class PassiveCards : public FrontEndScenes {};

TEST_F(PassiveCards, TheGreenBeltIsOfferedOnlyWhereSixLeafPlantsCanStandInAColumn) {
    for (const char* name : {"战斗", "沙盒"}) {
        SCOPED_TRACE(name);
        load(name);
        frames(1);
        int rows = 0;
        for (const auto& o : scene->objects())
            if (o->getComponent<game::Data_地图行主属性>()) ++rows;
        bool greenBelt = false, leafPlant = false;
        auto* m = game::Manager_UI管理器::GetManager.get();
        ASSERT_TRUE(m && m->UI_选择卡牌框.get());
        for (engine::Transform* t : m->UI_选择卡牌框->transform().children()) {
            const auto* card = t->gameObject().getComponent<game::Data_UI_卡牌>();
            if (!card) continue;
            if (card->属性_单位名字 == "绿化带") greenBelt = true;
            if (card->属性_卡牌类型 != game::类型_卡牌类型::种植 || !card->属性_单位.get()) continue;
            engine::GameObject* plant = engine::instantiate(*card->属性_单位.get(), {100, 100});
            if (auto* r = plant ? plant->getComponent<game::Data_单位主属性>() : nullptr; r && r->标签_绿叶) leafPlant = true;
            if (plant) scene->destroy(plant);
        }
        if (greenBelt) {
            EXPECT_GE(rows, 6);
            EXPECT_TRUE(leafPlant);
        }
    }
}

}  // namespace
}  // namespace front_end_test
