/*
 * Checks what a map row does to whatever enters its volume: it lists units with the game manager,
 * writes the row number into their record and moves them to a layer. The fixture stacks three
 * rows, and the tests place or move objects, step the scene and compare the record with the
 * manager's lists. Those lists keep units that have left, so the record tells where a unit is now.
 */
#include <gtest/gtest.h>

#include "board/map_row.h"
#include "board_fixture.h"
#include "platform/core/field_codec.h"

namespace board_test {

// A skill object's record, recognised by its class name (the real one comes
// with the skills).
class Data_技能主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_技能主属性, engine::Component)
public:
    // The row code cannot know this test's own type, so the field is published under its name for
    // access through the class description.
    static void describe(engine::ClassBuilder<Data_技能主属性>& c) { c.field("判断_行", &Data_技能主属性::判断_行); }
    int 判断_行 = 0;
};

namespace {

using game::Data_地图行主属性;
using game::Manager_游戏管理器;

class MapRow : public BoardScene {
protected:
    // Rows 1..3 at y = 2, 0, -2, each 1.75 tall, along x -10..10.
    void SetUp() override {
        BoardScene::SetUp();
        for (int i = 1; i <= 3; ++i) piece<Data_地图行主属性>("行" + std::to_string(i), {0, 4.0f - 2 * i}, {20, 1.75f})->序号 = i;
    }
    // Returns a count rather than a yes or no because a unit can be listed twice in one row. The
    // row must have a list, as the pointer is used unchecked.
    size_t listed(int row, const Data_单位主属性* u) {
        size_t n = 0;
        for (auto& r : *game->单位集_获取(row))
            if (r.get() == u) ++n;
        return n;
    }
};

TEST_F(MapRow, AUnitEnteringIsListedGetsItsRowAndTheRowLayerOfItsCamp) {
    Data_单位主属性* zombie = unit("僵尸", {3, 0}, 2);
    Data_单位主属性* plant = unit("豌豆射手", {-3, -2}, 1);
    steps(2);
    EXPECT_EQ(listed(2, zombie), 1u);
    EXPECT_EQ(zombie->判断_行, 2);
    EXPECT_EQ(zombie->gameObject().layer(), 11);
    EXPECT_EQ(listed(3, plant), 1u);
    EXPECT_EQ(plant->判断_行, 3);
    EXPECT_EQ(plant->gameObject().layer(), 7);
    EXPECT_EQ(listed(1, zombie) + listed(3, zombie), 0u);
}

TEST_F(MapRow, OtherLayersAreLeftAloneAndVolumesWithoutARecordIgnored) {
    Data_单位主属性* odd = unit("怪", {0, 0}, 0);  // no camp: stays on its layer
    // Set before the first step, so the row already meets the unit on layer 3 when it enters.
    odd->gameObject().setLayer(3);
    engine::GameObject* rock = scene.createObject("石头");
    rock->addComponent<engine::BoxVolume>();
    steps(2);
    EXPECT_EQ(odd->gameObject().layer(), 3);
    EXPECT_EQ(odd->判断_行, 2);
    EXPECT_EQ(game->Obj单位集2.size(), 1u);
}

TEST_F(MapRow, CrossingIntoAnotherRowListsTheUnitInBothAndReenteringListsItTwice) {
    Data_单位主属性* zombie = unit("僵尸", {3, 0});
    steps(2);
    zombie->transform().setPosition({3, -2});  // row 2 into row 3
    steps(2);
    EXPECT_EQ(listed(2, zombie), 1u);
    EXPECT_EQ(listed(3, zombie), 1u);
    EXPECT_EQ(zombie->判断_行, 3);
    zombie->transform().setPosition({3, 0});  // and back: listed again in row 2
    steps(2);
    EXPECT_EQ(listed(2, zombie), 2u);
    EXPECT_EQ(zombie->判断_行, 2);
}

TEST_F(MapRow, ARowOutsideOneToSixListsNothingButStillSetsRowAndLayer) {
    // This row spans y -5.875 to -4.125, clear of row 3, whose lower edge is at -2.875, so no
    // other row can list the unit.
    piece<Data_地图行主属性>("行7", {0, -5}, {20, 1.75f})->序号 = 7;
    Data_单位主属性* zombie = unit("僵尸", {0, -5});
    steps(2);
    EXPECT_EQ(zombie->判断_行, 7);
    EXPECT_EQ(zombie->gameObject().layer(), 11);
    size_t total = 0;
    for (int i = 1; i <= 6; ++i) total += game->单位集_获取(i)->size();
    EXPECT_EQ(total, 0u);
}

TEST_F(MapRow, ASkillObjectGetsItsRowToo) {
    engine::GameObject* skill = scene.createObject("钉耙");
    // At y 2 the object lies in row 1, a value the record's default of 0 cannot pass for.
    skill->transform().setPosition({1, 2});
    skill->addComponent<engine::BoxVolume>();
    auto* record = skill->addComponent<Data_技能主属性>();
    steps(2);
    EXPECT_EQ(record->判断_行, 1);
}

}  // namespace
}  // namespace board_test
