/*
 * Writes small JSON files into a temporary folder, loads them through DataIndex and checks the
 * objects or the error messages that come out. The Loader fixture holds the folder, the index and
 * the error list, so a test writes its files first, then calls load(), and reads allErrors() when
 * it needs the messages. Part gives the JSON something to fill: numbers, text, an enum and
 * references to objects and templates.
 */
#include <gtest/gtest.h>

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/template.h"
#include "platform/physics/box_volume.h"
#include "tests/data/temp_dir.h"

using engine::DataErrors;
using engine::DataIndex;
using engine::GameObject;
using engine::Scene;

namespace {

enum class Kind { Plain = 0, Fancy = 1 };

class Part : public engine::Component {
    ENGINE_COMPONENT(Part, engine::Component)
public:
    // The strings are the keys looked up in the JSON, so they must match the test data below.
    // awakened is not listed, so it counts awake() calls and cannot be set from a file.
    static void describe(engine::ClassBuilder<Part>& c) {
        c.field("health", &Part::health);
        c.field("count", &Part::count);
        c.field("label", &Part::label);
        c.field("kind", &Part::kind);
        c.field("buddy", &Part::buddy);
        c.field("spawn", &Part::spawn);
        c.field("pieces", &Part::pieces);
    }
    float health = 10;
    int count = 1;
    std::string label;
    Kind kind = Kind::Plain;
    engine::Ref<Part> buddy;
    engine::TemplateRef spawn;
    std::vector<engine::ObjectRef> pieces;
    int awakened = 0;
    void awake() override { ++awakened; }
};

class Loader : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite. The classes must be
    // registered before a load, which looks up names such as "BoxVolume" from the JSON.
    static void SetUpTestSuite() {
        engine::ClassRegistry::instance().add<Part>();
        engine::ClassRegistry::instance().add<engine::BoxVolume>();
        engine::registerDataResourceKinds();
    }
    // GoogleTest builds a new fixture for each test, so files, index entries and errors do not
    // carry over.
    test::TempDir dir;
    DataIndex index;
    DataErrors errors;

    bool load() { return index.load(dir.path(), errors); }
    std::string allErrors() const {
        std::string s;
        for (auto& e : errors.all()) s += e.toString() + "\n";
        return s;
    }
};

// Object paths start at the object that holds the component: "头部" is its child and "." the object
// itself. kind is given as its number, so 1 becomes Kind::Fancy. spawn names the template in
// kPiece, so a test that loads this text must write that one too.
const char* kUnit = R"({
  "name": "单位", "tag": "点击碰撞", "layer": 10,
  "components": [{"class": "Part", "health": 270, "kind": 1, "buddy": "头部", "spawn": "碎片", "pieces": ["头部", "."]}],
  "children": [{"name": "头部", "position": [0, 1.5], "components": [{"class": "Part", "label": "head"}, {"class": "BoxVolume", "size": [0.5, 0.5]}]}]
})";
const char* kPiece = R"({"name": "碎片", "components": [{"class": "Part", "count": 3}]})";
}  // namespace

TEST_F(Loader, TemplateLoadsAndInstantiatesWithFieldsReferencesAndChildren) {
    dir.write("templates/unit.json", kUnit);
    dir.write("templates/piece.json", kPiece);
    ASSERT_TRUE(load()) << allErrors();
    Scene scene("s", 1);
    // instantiate() is given no index and works with the current one, so this has to come first.
    DataIndex::setCurrent(&index);
    GameObject* u = engine::instantiate("单位", {2, 3});
    ASSERT_NE(u, nullptr);
    Part* p = u->getComponent<Part>();
    EXPECT_EQ(u->tag(), "点击碰撞");
    EXPECT_EQ(u->layer(), 10);
    EXPECT_FLOAT_EQ(p->health, 270);
    EXPECT_EQ(p->kind, Kind::Fancy);
    ASSERT_TRUE(p->buddy);
    EXPECT_EQ(p->buddy->label, "head");
    EXPECT_EQ(p->spawn.get()->name, "碎片");
    ASSERT_EQ(p->pieces.size(), 2u);
    EXPECT_EQ(p->pieces[1].get(), u);
    // The instance is placed at y = 3 and the child's offset is 1.5, so the child ends up at 4.5.
    EXPECT_NEAR(p->buddy->transform().position().y, 4.5f, 1e-5);
    // Awake runs once, after the fields are in place.
    EXPECT_EQ(p->awakened, 1);
    DataIndex::setCurrent(nullptr);
}

TEST_F(Loader, EveryBadFieldIsReportedWithFileObjectComponentAndField) {
    dir.write("templates/piece.json", kPiece);
    // One load must gather the errors of both files, and a bad field must not hide its neighbours.
    // 2.5 is a number but not an integer, and layer 40 is past the top of 0..31.
    dir.write("templates/bad.json", R"({"name": "坏", "components": [
        {"class": "Part", "health": "lots", "count": 2.5, "nonsense": 1, "buddy": "nowhere", "spawn": "missing"},
        {"class": "NoSuchClass"}],
      "children": [{"name": "c", "layer": 40}]})");
    dir.write("scenes/broken.json", "{\"name\": \"x\", \"objects\": [ {\"name\": 1} ");
    EXPECT_FALSE(load());
    std::string all = allErrors();
    const char* expected[] = {
        "templates/bad.json: object '坏': component NoSuchClass: unknown component class 'NoSuchClass'",
        "templates/bad.json: object '坏/c': field 'layer': expected an integer layer 0..31",
        "templates/bad.json: object '坏': component Part: field 'health': expected number, got a string",
        "templates/bad.json: object '坏': component Part: field 'count': expected integer, got a number",
        "templates/bad.json: object '坏': component Part: field 'nonsense': unknown field of Part",
        "templates/bad.json: object '坏': component Part: field 'spawn': no template named 'missing'",
        "templates/bad.json: object '坏': component Part: field 'buddy': no object at path 'nowhere'",
        "scenes/broken.json: not valid JSON at line 1",
    };
    // Searching the joined text leaves the order of the errors free, and extra errors would not
    // fail the test.
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\nall:\n" << all;
}

TEST_F(Loader, SceneBuildsRootsInOrderWithTemplateInstancesAndOverrides) {
    dir.write("templates/unit.json", kUnit);
    dir.write("templates/piece.json", kPiece);
    // "first" refers to an object listed after it, so its reference can be resolved only once that
    // object exists. Its path starts at the scene's roots, while the instance's own "头部" still
    // resolves inside the instance. The override replaces health 270 with 5 and leaves buddy as
    // the template gave it.
    dir.write("scenes/battle.json", R"({"name": "战斗", "objects": [
        {"name": "first", "components": [{"class": "Part", "buddy": "second/头部"}]},
        {"template": "单位", "name": "second", "position": [1, 0], "overrides": {"Part": {"health": 5}}}]})");
    ASSERT_TRUE(load()) << allErrors();
    auto scene = engine::loadScene(index, "战斗", 3);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->objects().size(), 3u);  // first, second, second/头部
    GameObject* second = scene->find("second");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getComponent<Part>()->health, 5);
    EXPECT_EQ(second->getComponent<Part>()->buddy->label, "head");  // the template's own reference
    EXPECT_EQ(scene->find("first")->getComponent<Part>()->buddy->label, "head");
    EXPECT_EQ(engine::loadScene(index, "没有这个", 1), nullptr);
}

TEST_F(Loader, ValidationRunsNoComponentCode) {
    dir.write("templates/piece.json", kPiece);
    dir.write("scenes/s.json", R"({"name": "s", "objects": [{"template": "碎片"}]})");
    // Made before load(), so it is the current scene while the data is checked. Loading must leave
    // it current and add no objects to it.
    Scene outer("outer", 1);
    ASSERT_TRUE(load()) << allErrors();
    EXPECT_EQ(Scene::current(), &outer);
    EXPECT_EQ(outer.objects().size(), 0u);
}

TEST_F(Loader, SelfContainingTemplateIsAnErrorNotARecursion) {
    // Expanding this template would need another copy inside each copy without end, so loading has
    // to stop at a depth limit and report it.
    dir.write("templates/loop.json", R"({"name": "圈", "children": [{"template": "圈"}]})");
    EXPECT_FALSE(load());
    EXPECT_NE(allErrors().find("nested more than"), std::string::npos) << allErrors();
}
