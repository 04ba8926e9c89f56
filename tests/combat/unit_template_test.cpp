// The unit template and the damage-text template from data/, loaded the way
// the game loads them, and a hit through the whole path.

#include <fstream>

#include "combat/output.h"
#include "combat_fixture.h"
#include "platform/app/application.h"
#include "platform/data/scene_data.h"

using game::伤害_属性类型;
using game::伤害_弹药类型;
using game::输出;

namespace combat_test {
namespace {

// Tests in this fixture install a local DataIndex as the current one. It goes out of scope when
// the test body returns, so TearDown clears the pointer before another test can follow it. The
// settings object is a member because it has to stay alive from SetUp to TearDown.
class UnitTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        game::registerClasses();
        // The damage text is a world canvas with a text: every engine class the game registers.
        engine::registerEngineTypes();
        engine::Settings::setCurrent(&settings);
    }
    void TearDown() override {
        engine::DataIndex::setCurrent(nullptr);
        engine::Settings::setCurrent(nullptr);
    }
    // An index of just the given template files (the rest of data/ is others' work in progress).
    bool loadOnly(engine::DataIndex& index, const std::vector<std::string>& files, engine::DataErrors& errors) {
        // Stops at the first file that is missing or does not parse; templates added before it
        // stay in the index.
        for (const std::string& f : files) {
            std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/templates/" + f);
            if (!in) {
                ADD_FAILURE() << "missing data/templates/" << f;
                return false;
            }
            // Text that is not JSON makes nlohmann throw here, so errors only collects what
            // parseObjectNode finds in well-formed JSON.
            nlohmann::json j = nlohmann::json::parse(in);
            auto t = std::make_shared<engine::Template>();
            t->file = "templates/" + f;
            if (!engine::parseObjectNode(j, t->file, "", t->root, errors)) return false;
            // The template is indexed under the name of its root object, not its file name:
            // test_unit.json is looked up as "测试单位" below. The root must be parsed first.
            t->name = t->root.name;
            index.add(engine::Template::kResourceKind, t->name, t);
        }
        return true;
    }
    engine::Settings settings;
};

TEST_F(UnitTemplate, LoadsRegistersAndTakesAHit) {
    engine::DataIndex index;
    engine::DataErrors errors;
    // Two templates are needed because the hit further down also puts a damage text into the
    // scene.
    ASSERT_TRUE(loadOnly(index, {"test_unit.json", "damage_text.json"}, errors));
    ASSERT_TRUE(errors.empty()) << errors.all().front().toString();
    engine::DataIndex::setCurrent(&index);

    engine::Scene scene("模板测试", 5);
    engine::Scene::setCurrent(&scene);
    auto* manager = scene.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
    engine::GameObject* o = engine::instantiate(*index.find<engine::Template>("测试单位"), {3, 0});
    ASSERT_NE(o, nullptr);
    auto* r = o->getComponent<Data_单位主属性>();
    ASSERT_NE(r, nullptr);
    // The reference in the record has to point at the animation on this instance's own first
    // child.
    EXPECT_EQ(r->Data_Arm.get(), o->transform().children().at(0)->gameObject().getComponent<engine::SkeletonAnimation>());
    EXPECT_EQ(r->判断_碰撞类型, game::单位_碰撞类型::地面);
    EXPECT_FLOAT_EQ(r->属性_尺寸, 1);  // defaults kept where the template is silent
    EXPECT_EQ(r->标签_计数, 1);
    // The manager's list and the unit's layer are checked after one full frame.
    scene.step(1.0f / 60);
    ASSERT_EQ(manager->Obj总单位集.size(), 1u);
    EXPECT_EQ(manager->Obj总单位集[0].get(), r);
    EXPECT_EQ(o->layer(), 10);

    // A pea from the left (the zombie faces -x): 60 damage, ratio 0.1.
    // Gear: 6 + max(0, 54 - min(60, 10)) = 50; body untouched. Knockback 40 / (10 + 10) = 2 towards +x.
    engine::GameObject* 豌豆 = scene.createObject("豌豆");
    豌豆->transform().setPosition({1, 0});
    输出::输出_伤害(o, 豌豆, 60, 5, 40, 1, 伤害_属性类型::物理, 伤害_弹药类型::射击, 0.1f, 0);
    // The gear loses the 50 worked out above, so it stood at 370 before the hit. The text below
    // shows that 50, not the 60 that was sent.
    EXPECT_FLOAT_EQ(r->抗性_防具_生命值, 320);
    EXPECT_FLOAT_EQ(r->抗性_生命值, 270);
    EXPECT_FLOAT_EQ(r->移动_击退, 2);
    int texts = 0;
    // The text is an object of its own, so the whole scene is searched and exactly one must turn
    // up.
    for (auto& obj : scene.objects())
        if (auto* t = obj->getComponent<game::Data_伤害文字>()) {
            ++texts;
            EXPECT_FLOAT_EQ(t->属性_伤害值, 50);
            EXPECT_EQ(obj->layer(), 5);
        }
    EXPECT_EQ(texts, 1);
    scene.step(1.0f / 60);
    // The unit was placed at x = 3 and faces -x, so ending beyond 3 shows that the knockback moved
    // it.
    EXPECT_GT(o->transform().position().x, 3);
}

TEST_F(UnitTemplate, BadRecordFieldsAreNamedAndLeaveTheDefaults) {
    // The structure is valid, so parsing succeeds, and the bad values only matter once instantiate
    // sets them on the record. They are a string for a number, a collision type above 6, three
    // colours where the record writes four, and a target name that matches nothing.
    const char* bad = R"({"name": "坏单位", "components": [{"class": "Data_单位主属性",
        "抗性_生命值": "很多", "判断_碰撞类型": 9, "颜色_显示颜色": [[1, 1, 1], [1, 1, 1], [1, 1, 1]],
        "判断_当前目标": "没有这个", "属性_尺寸": 2}]})";
    auto t = std::make_shared<engine::Template>();
    engine::DataErrors errors;
    ASSERT_TRUE(engine::parseObjectNode(nlohmann::json::parse(bad), "templates/bad.json", "", t->root, errors));
    t->name = "坏单位";
    t->file = "templates/bad.json";
    engine::DataIndex index;
    index.add(engine::Template::kResourceKind, t->name, t);
    engine::DataIndex::setCurrent(&index);
    engine::Scene scene("坏数据", 1);
    engine::Scene::setCurrent(&scene);
    // Empties the history so that the messages searched below come from this instantiate.
    engine::log::clearHistory();
    engine::GameObject* o = engine::instantiate(*t, {0, 0});
    ASSERT_NE(o, nullptr);
    auto* r = o->getComponent<Data_单位主属性>();
    EXPECT_FLOAT_EQ(r->抗性_生命值, 0);
    EXPECT_EQ(r->判断_碰撞类型, game::单位_碰撞类型::地面);
    EXPECT_EQ(r->颜色_显示颜色[0], (engine::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(r->属性_尺寸, 2);  // good fields still apply
    std::string all;
    // Joined into one text, so the checks depend neither on the order of the messages nor on how
    // they are split into lines.
    for (const std::string& line : engine::log::history()) all += line + "\n";
    EXPECT_NE(all.find("'抗性_生命值'"), std::string::npos) << all;
    EXPECT_NE(all.find("'判断_碰撞类型': expected collision type 0..6"), std::string::npos) << all;
    EXPECT_NE(all.find("got 9"), std::string::npos) << all;
    EXPECT_NE(all.find("'颜色_显示颜色'"), std::string::npos) << all;
    EXPECT_NE(all.find("'判断_当前目标'"), std::string::npos) << all;
}

// Pins the count, both ends and three positions between them, so an added, dropped or moved field
// shows up. Adding a field to the record means updating the count and any pinned index behind it.
TEST_F(UnitTemplate, EveryRecordFieldIsInTheTableInDeclaredOrder) {
    const auto& fields = Data_单位主属性::staticClass().fields();
    ASSERT_EQ(fields.size(), 116u);
    EXPECT_EQ(fields.front().name, "Data_Arm");
    EXPECT_EQ(fields[33].name, "动画_当前动画");
    EXPECT_EQ(fields[57].name, "判断_当前目标集");
    EXPECT_EQ(fields[101].name, "状态_剑竹格挡");
    EXPECT_EQ(fields.back().name, "颜色_显示透明度");
    // Reading them back writes every default the way data would set it.
    Data_单位主属性 fresh;
    nlohmann::json out;
    // Indexing with a new name creates a null entry, which the field's accessor then fills from
    // the fresh record.
    for (const auto& f : fields) f.access->toJson(fresh, out[f.name]);
    EXPECT_EQ(out["属性_尺寸"], 1.0);
    EXPECT_EQ(out["移动_前进方向"], 1.0);
    EXPECT_EQ(out["状态_抗性_伤害_毒素"], 1.0);
    EXPECT_EQ(out["颜色_显示颜色"].size(), 4u);
    EXPECT_EQ(out["判断_当前目标集"], nlohmann::json::array());
}

}  // namespace
}  // namespace combat_test
