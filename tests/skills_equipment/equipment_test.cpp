// Equipment on a headless battle: pieces put on by an equipment card, their
// property switched on while worn and off when replaced, the piece kept on
// its wearer and gone with it.

#include <functional>
#include <string>
#include <utility>

#include "cards_ui/card.h"
#include "skills_equipment/equipment_record.h"
#include "tests/behaviours/fight_fixture.h"

namespace fight_test {
namespace {

using game::Data_UI_卡牌;
using game::Data_装备主属性;

bool& 花朵(Data_单位主属性& r) {
    return r.标签_花朵;
}
bool& 坚果壳(Data_单位主属性& r) {
    return r.装备_坚果壳;
}
bool& 绿叶印记(Data_单位主属性& r) {
    return r.装备_绿叶印记;
}
bool& 锯齿叶(Data_单位主属性& r) {
    return r.装备_锯齿叶;
}

struct Piece {
    const char* name;
    bool& (*flag)(Data_单位主属性&);
};
const Piece kPieces[] = {{"坚果壳", 坚果壳}, {"插花", 花朵}, {"绿叶印记", 绿叶印记}, {"锯齿叶", 锯齿叶}};

// Runs a step once, in the update phase after every object created before it:
// a tap that the engine happens to deliver after the pieces' own updates.
class 稍后 : public engine::Component {
    ENGINE_COMPONENT(稍后, engine::Component)
public:
    std::function<void()> step;
    void update() override {
        if (auto s = std::exchange(step, nullptr)) s();
    }
};

class Equipment : public FightScene {
protected:
    // A ground plant with the leaf tag, so every piece fits it.
    Data_单位主属性* plant(float x, int row = 1) {
        return stake(x, row, [](Data_单位主属性& r) { r.种植_地面 = r.种植_普通 = r.标签_绿叶 = true; });
    }
    // Uses an equipment card for the piece on a cell holding these units, as a tap would.
    void dress(const std::string& piece, const Data_UI_卡牌::单位列表& cell) {
        engine::GameObject* o = scene.createObject("卡牌_" + piece);
        auto* card = o->addComponent<Data_UI_卡牌>();
        card->属性_卡牌类型 = game::类型_卡牌类型::装备;
        card->属性_单位名字 = piece;
        card->属性_单位.name = "测试" + piece;
        card->属性_单位.ptr = index.find<engine::Template>("测试" + piece);
        ASSERT_TRUE(card->属性_单位.ptr) << piece;
        const engine::Vec2 at = cell.empty() || !cell[0] ? engine::Vec2{} : cell[0]->transform().position() + engine::Vec2{0, 0.3f};
        card->事件_使用(at, &cell);
        scene.destroy(o);
    }
    std::vector<Data_装备主属性*> piecesOn(const Data_单位主属性* wearer) const {
        std::vector<Data_装备主属性*> out;
        for (Data_装备主属性* p : live<Data_装备主属性>())
            if (p->Data_主属性.get() == wearer) out.push_back(p);
        return out;
    }
};

TEST_F(Equipment, EachPieceSwitchesItsPropertyWhileWornAndReplacingItSwitchesItOff) {
    for (const Piece& worn : kPieces) {
        Data_单位主属性* u = plant(0);
        dress(worn.name, {u});
        frames(1);
        EXPECT_TRUE(worn.flag(*u)) << worn.name;
        ASSERT_EQ(piecesOn(u).size(), 1u) << worn.name;
        EXPECT_EQ(piecesOn(u)[0]->属性_名字, worn.name);

        const Piece& next = &worn == &kPieces[0] ? kPieces[1] : kPieces[0];
        dress(next.name, {u});
        frames(1);
        EXPECT_FALSE(worn.flag(*u)) << worn.name << " replaced by " << next.name;
        EXPECT_TRUE(next.flag(*u)) << next.name;
        ASSERT_EQ(piecesOn(u).size(), 1u);
        EXPECT_EQ(piecesOn(u)[0]->属性_名字, next.name);
        scene.destroy(&u->gameObject());
        frames(1);
    }
}

TEST_F(Equipment, DressingOneUnitABThenAOnConsecutiveFramesLeavesOnePieceAndTheRightFlags) {
    Data_单位主属性* u = plant(0);
    dress("绿叶印记", {u});
    frames(1);
    // B after the pieces have updated in one frame, A again before they update
    // in the next: the first A never saw the other name.
    scene.createObject("稍后")->addComponent<稍后>()->step = [&] { dress("坚果壳", {u}); };
    frames(1);
    dress("绿叶印记", {u});
    frames(3);
    ASSERT_EQ(piecesOn(u).size(), 1u);
    EXPECT_EQ(piecesOn(u)[0]->属性_名字, "绿叶印记");
    EXPECT_TRUE(u->装备_绿叶印记);
    EXPECT_FALSE(u->装备_坚果壳);
    EXPECT_FLOAT_EQ(u->状态_护甲, 10);  // the mark's leaf armour, no shell

    dress("锯齿叶", {u});
    frames(1);
    EXPECT_FALSE(u->装备_绿叶印记);
    EXPECT_TRUE(u->装备_锯齿叶);
    EXPECT_EQ(piecesOn(u).size(), 1u);
}

TEST_F(Equipment, OnlyTheFirstQualifyingUnitIsDressedAndACellOfMisfitsGetsNothing) {
    Data_单位主属性* flower = plant(0);
    flower->标签_花朵 = true;
    Data_单位主属性* wearing = plant(0);
    wearing->装备_名字 = "插花";
    Data_单位主属性* first = plant(0);
    Data_单位主属性* second = plant(0);
    dress("插花", {flower, wearing, first, second});
    frames(1);
    EXPECT_TRUE(first->标签_花朵);
    EXPECT_EQ(piecesOn(first).size(), 1u);
    EXPECT_EQ(second->装备_名字, "");
    EXPECT_FALSE(second->标签_花朵);

    Data_单位主属性* bare = stake(3, 1, [](Data_单位主属性& r) { r.种植_地面 = true; });
    dress("锯齿叶", {bare});
    frames(1);
    EXPECT_EQ(bare->装备_名字, "");
    EXPECT_TRUE(piecesOn(bare).empty());
    EXPECT_EQ(live<Data_装备主属性>().size(), 1u);
}

TEST_F(Equipment, ThePieceStaysOnItsWearerThroughKnockbackAndTurnsWithIt) {
    Data_单位主属性* u = plant(1);
    u->transform().setLocalScale({-1.5f, 1.5f});
    dress("坚果壳", {u});
    frames(1);
    ASSERT_EQ(piecesOn(u).size(), 1u);
    Data_装备主属性* piece = piecesOn(u)[0];
    u->移动_击退 = 15;
    const float before = u->transform().position().x;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_EQ(piece->transform().position(), u->transform().position()) << "frame " << i;
    }
    EXPECT_GT(u->transform().position().x, before + 1);
    EXPECT_EQ(piece->transform().localScale(), (engine::Vec2{-1.5f, 1.5f}));
}

TEST_F(Equipment, ThePieceGoesWithItsWearerAndAPieceWithoutOneRemovesItself) {
    Data_单位主属性* u = plant(0);
    dress("插花", {u});
    frames(1);
    ASSERT_EQ(piecesOn(u).size(), 1u);
    engine::Ref<Data_装备主属性> piece = piecesOn(u)[0];
    scene.destroy(&u->gameObject());
    frames(2);
    EXPECT_FALSE(piece.get());

    engine::GameObject* loose = engine::instantiate("测试坚果壳", {0, 0});
    ASSERT_TRUE(loose);
    engine::Ref<Data_装备主属性> alone = loose->getComponent<Data_装备主属性>();
    frames(1);
    EXPECT_FALSE(alone.get());
}

}  // namespace
}  // namespace fight_test
