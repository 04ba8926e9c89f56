/*
 * Checks in which order, with which tint and with which transform a scene's sprites and skeleton
 * slots end up in the draw list. Most tests build a small scene, call drawn() to rebuild the list,
 * and compare picture names from back to front; some then read the commands for tints and
 * matrices. The fixture gives the list its own picture lookup and a reader for a fake skeleton, so
 * ordering is tested without skeleton data. The last test leaves both at their defaults and goes
 * through a parsed skeleton and the data index instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "tests/render/render_fixtures.h"

namespace {

using engine::Color;
using engine::GameObject;

// A stand-in skeleton: named slots at fixed offsets from its object.
class FakeSkeleton : public engine::Component {
    ENGINE_COMPONENT(FakeSkeleton, engine::Component)
public:
    struct Slot {
        std::string picture;
        engine::Vec2 offset;
        Color color;
    };
    // Visited from first to last, so a later slot is drawn over an earlier one.
    std::vector<Slot> slots;
};

// The map owns the pictures; sprites and draw commands only point at them, so a picture must stay
// in the map while a test uses it.
class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::setCurrent(&scene);
        for (const char* name : {"a", "b", "c", "d", "e", "f", "head", "body"}) pictures[name] = test::square("#ffffff", name);
        // Returns null for a name it does not have; the slot named "unknown" below relies on this
        // to be left out of the list.
        list.setPictureLookup([this](std::string_view n) -> const engine::Picture* {
            auto it = pictures.find(std::string(n));
            return it == pictures.end() ? nullptr : it->second.get();
        });
        // The reader is registered for FakeSkeleton's class, which is what makes the downcast
        // valid. It reports each slot already in world space, the object's matrix times the slot's
        // offset.
        list.setSkeletonReader(FakeSkeleton::staticClass(), [](const engine::Component& c, const engine::DrawList::SlotVisitor& visit) {
            auto& sk = static_cast<const FakeSkeleton&>(c);
            engine::Affine2 base = engine::worldMatrix(sk.gameObject());
            for (const auto& s : sk.slots) visit(s.picture, base * engine::Affine2::trs(s.offset, 0, {1, 1}), s.color);
        });
    }
    void TearDown() override { engine::Scene::setCurrent(nullptr); }

    // A picture name missing from the map makes at() throw, so a typo in a test fails there and is
    // not mistaken for a hidden sprite.
    engine::SpriteRenderer* sprite(GameObject* obj, const char* picture, int order = 0) {
        auto* s = obj->addComponent<engine::SpriteRenderer>();
        s->setPicture(pictures.at(picture).get());
        s->sortingOrder = order;
        return s;
    }
    // Builds anew on each call, so a test can change the scene and call it again. Read
    // list.commands() after the last call, since a build replaces what it holds.
    std::vector<std::string> drawn() {
        list.build(scene);
        std::vector<std::string> out;
        for (const auto& c : list.commands()) out.push_back(c.picture->name);
        return out;
    }

    engine::Scene scene{"order"};
    std::map<std::string, std::shared_ptr<engine::Picture>> pictures;
    engine::DrawList list;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, SortingOrderThenCreationOrder) {
    sprite(scene.createObject("1"), "a", 5);
    sprite(scene.createObject("2"), "b", -1);
    sprite(scene.createObject("3"), "c", 5);
    auto* two = scene.createObject("4");
    sprite(two, "d", 0);
    sprite(two, "e", 0);  // same object: component order
    // Orders -1, 0, 0, 5, 5: the ties d, e and a, c keep the order in which they were made.
    EXPECT_EQ(drawn(), (Names{"b", "d", "e", "a", "c"}));
}

TEST_F(DrawOrderTest, GroupDrawsItsSubtreeTogetherAtItsOwnOrder) {
    // Unit A (group 10) has a body in front of its head; unit B (group -5)
    // has a sprite of order 100, which stays inside B's group.
    auto* unitA = scene.createObject("A");
    unitA->addComponent<engine::SortingGroup>()->sortingOrder = 10;
    sprite(scene.createObject("head", &unitA->transform()), "head", 2);
    sprite(scene.createObject("body", &unitA->transform()), "body", 1);
    auto* unitB = scene.createObject("B");
    unitB->addComponent<engine::SortingGroup>()->sortingOrder = -5;
    sprite(scene.createObject("far", &unitB->transform()), "a", 100);
    sprite(scene.createObject("loose"), "f", 3);  // outside any group: between B and A
    // At the top level only B's -5, the loose sprite's 3 and A's 10 are compared. The sprite of
    // order 100 therefore comes first, and within A body (1) precedes head (2).
    EXPECT_EQ(drawn(), (Names{"a", "f", "body", "head"}));

    // Groups nest: an inner group orders within the outer one only.
    auto* inner = scene.createObject("inner", &unitB->transform());
    inner->addComponent<engine::SortingGroup>()->sortingOrder = -50;
    sprite(scene.createObject("deep", &inner->transform()), "e", 1000);
    // Inside B the inner group's -50 is compared with the far sprite's 100, so "e" leads although
    // its own order is 1000.
    EXPECT_EQ(drawn(), (Names{"e", "a", "f", "body", "head"}));

    // A disabled group no longer holds its subtree together.
    unitA->getComponent<engine::SortingGroup>()->setEnabled(false);
    // Body (1) and head (2) now compete with the loose sprite (3) directly and move behind it; B's
    // group still holds.
    EXPECT_EQ(drawn(), (Names{"e", "a", "body", "head", "f"}));
}

// One sprite for each way of being hidden, plus a visible one, which shows that the list is not
// simply empty.
TEST_F(DrawOrderTest, HiddenThingsAreNotDrawn) {
    sprite(scene.createObject("disabled"), "a")->setEnabled(false);
    auto* parent = scene.createObject("inactiveParent");
    sprite(scene.createObject("child", &parent->transform()), "b");
    parent->setActive(false);
    auto* gone = scene.createObject("destroyed");
    sprite(gone, "c");
    scene.destroy(gone);
    sprite(scene.createObject("noPicture"), "d")->setPicture(nullptr);
    sprite(scene.createObject("shown"), "e");
    EXPECT_EQ(drawn(), (Names{"e"}));
}

TEST_F(DrawOrderTest, SkeletonSlotsInDrawOrderTintedByFirstChildMaterial) {
    auto* unit = scene.createObject("unit");
    auto* skelObj = scene.createObject("skeleton", &unit->transform());
    skelObj->transform().setLocalPosition({2, 0});
    skelObj->addComponent<engine::SortingGroup>()->sortingOrder = 1;
    auto* sk = skelObj->addComponent<FakeSkeleton>();
    sk->slots = {{"body", {0, 0}, {1, 1, 1, 1}}, {"head", {0, 1}, {0.5f, 1, 1, 0.5f}}, {"unknown", {0, 0}, {}}};
    scene.createObject("noMaterial", &skelObj->transform());
    // The first child with a mesh renderer gives the tint: the child before it has none and is
    // passed over, and the black one after it must have no effect.
    scene.createObject("material", &skelObj->transform())->addComponent<engine::MeshRenderer>()->color = {2, 2, 2, 1};
    scene.createObject("second", &skelObj->transform())->addComponent<engine::MeshRenderer>()->color = {0, 0, 0, 1};
    // A group also covers sprites on its own object, so this one is placed by the group's 2 and
    // not by its own 0.
    sprite(scene.createObject("front"), "a", 0)->gameObject().addComponent<engine::SortingGroup>()->sortingOrder = 2;
    sprite(scene.createObject("back"), "b", 0);

    EXPECT_EQ(drawn(), (Names{"b", "body", "head", "a"}));
    const auto& cmds = list.commands();
    EXPECT_EQ(cmds[1].tint, (Color{2, 2, 2, 1}));
    // Slot colour times material colour, channel by channel: (0.5, 1, 1, 0.5) x (2, 2, 2, 1). The
    // product may exceed 1 and is not clamped.
    EXPECT_EQ(cmds[2].tint, (Color{1, 2, 2, 0.5f}));
    EXPECT_FLOAT_EQ(cmds[2].world.tx, 2);
    EXPECT_FLOAT_EQ(cmds[2].world.ty, 1);
}

// An outline draws every slot once more behind the whole skeleton, grown by
// the width on each side about the picture's centre, in the outline tint with
// the slot's and the material's alpha.
TEST_F(DrawOrderTest, AnOutlinedSkeletonDrawsItsRimBehindAllItsSlots) {
    auto* skelObj = scene.createObject("skeleton");
    auto* sk = skelObj->addComponent<FakeSkeleton>();
    sk->slots = {{"body", {0, 0}, {1, 1, 1, 1}}, {"head", {0, 1}, {1, 1, 1, 0.5f}}};
    auto* mesh = scene.createObject("material", &skelObj->transform())->addComponent<engine::MeshRenderer>();
    mesh->color = {1, 1, 1, 0.8f};
    // With no outline width set there is no rim, only one command for each slot.
    EXPECT_EQ(drawn(), (Names{"body", "head"}));

    mesh->outlineWidth = 0.05f;
    EXPECT_EQ(drawn(), (Names{"body", "head", "body", "head"}));
    const auto& cmds = list.commands();
    // Commands 0 and 1 are the rim, 2 and 3 the slots themselves. The rim's alpha is slot times
    // material: 1 x 0.8 for the body, 0.5 x 0.8 = 0.4 for the head.
    EXPECT_EQ(cmds[0].tint, (Color{3, 3, 3, 0.8f}));
    EXPECT_NEAR(cmds[1].tint.a, 0.4f, 1e-6f);
    EXPECT_EQ(cmds[2].tint, (Color{1, 1, 1, 0.8f}));
    // The rim's box is the picture's, 0.05 wider on every side.
    const engine::Picture& p = *pictures.at("head");
    const engine::Vec2 lo = p.worldMin(), hi = lo + p.worldSize();
    const engine::Vec2 rimLo = cmds[1].world.apply(lo), rimHi = cmds[1].world.apply(hi);
    const engine::Vec2 ownLo = cmds[3].world.apply(lo), ownHi = cmds[3].world.apply(hi);
    EXPECT_NEAR(ownLo.x - rimLo.x, 0.05f, 1e-5f);
    EXPECT_NEAR(ownLo.y - rimLo.y, 0.05f, 1e-5f);
    EXPECT_NEAR(rimHi.x - ownHi.x, 0.05f, 1e-5f);
    EXPECT_NEAR(rimHi.y - ownHi.y, 0.05f, 1e-5f);
}

TEST_F(DrawOrderTest, SpriteTransformCarriesFlipAndSizeOverride) {
    auto* obj = scene.createObject("s");
    obj->transform().setLocalPosition({1, 2});
    obj->transform().setLocalScale({2, 2});
    auto* s = sprite(obj, "a");
    s->flipX = true;
    s->size = engine::Vec2{3, 0.5f};  // the picture is 1 x 1
    // Called only to build the list; the names do not matter here.
    drawn();
    const auto& m = list.commands().at(0).world;
    EXPECT_FLOAT_EQ(m.a, -6);  // mirrored, 3 units, times the object's scale 2
    // Height 0.5 times the object's scale 2. The position stays at (1, 2), so the flip mirrors
    // about the object's origin and does not shift it.
    EXPECT_FLOAT_EQ(m.d, 1);
    EXPECT_FLOAT_EQ(m.tx, 1);
    EXPECT_FLOAT_EQ(m.ty, 2);
}

// The default list reads the engine's own skeletons and finds their pictures
// in the current data index.
TEST(DrawListSkeletons, RealSkeletonDrawsItsSlotsThroughTheIndex) {
    engine::DataIndex index;
    index.add("picture", "body", test::square("#ffffff", "body"));
    index.add("picture", "head", test::square("#ffffff", "head"));
    engine::DataIndex::setCurrent(&index);
    nlohmann::json doc = nlohmann::json::parse(R"({
        "name": "two parts",
        "bones": [{"name": "root"}, {"name": "neck", "parent": "root", "y": 0.5}],
        "slots": [{"name": "body", "bone": "root", "displays": ["body"]},
                  {"name": "head", "bone": "neck", "color": [1, 0.5, 0.5], "displays": ["head"]}]
    })");
    engine::DataErrors errors;
    // The component gets a raw pointer to this data, so it is declared before the scene and is
    // destroyed after it.
    auto data = engine::parseSkeleton(doc, "two.json", errors);
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.all()[0].toString());

    engine::Scene scene("real");
    engine::Scene::setCurrent(&scene);
    auto* obj = scene.createObject("unit");
    obj->transform().setPosition({3, 1});
    obj->addComponent<engine::SkeletonAnimation>()->setSkeleton(data.get());
    scene.createObject("mesh", &obj->transform())->addComponent<engine::MeshRenderer>()->color = {2, 2, 2, 1};

    engine::DrawList list;
    list.build(scene);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].picture->name, "body");
    EXPECT_EQ(list.commands()[1].picture->name, "head");
    // The slot's three-number colour gets alpha 1, and (1, 0.5, 0.5) x 2 gives (2, 1, 1).
    EXPECT_EQ(list.commands()[1].tint, (Color{2, 1, 1, 1}));
    // The object's y of 1 plus the neck bone's 0.5.
    EXPECT_NEAR(list.commands()[1].world.ty, 1.5f, 1e-5);

    // Display -1 shows nothing, so the slot yields no command at all.
    obj->getComponent<engine::SkeletonAnimation>()->setSlotDisplay("head", -1);
    list.build(scene);
    EXPECT_EQ(list.commands().size(), 1u);
    engine::Scene::setCurrent(nullptr);
    engine::DataIndex::setCurrent(nullptr);
}

}  // namespace
