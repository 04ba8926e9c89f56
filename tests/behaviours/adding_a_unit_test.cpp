// docs/adding-a-unit.md, walked with a throwaway kind: a zombie that stops to
// sniff now and then on its walk. Written, registered, given a template and a
// skeleton, loaded with the game's checks, and sent into a battle; its data
// refused when its skeleton forgets the event it waits for. If the page's walk
// stops working, this test says where.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "behaviours/zombies/zombie_frame.h"
#include "fight_fixture.h"
#include "platform/core/field_codec.h"
#include "tests/data/temp_dir.h"

namespace fight_test {
namespace {

// 1-2. The class: the zombie frame's defaults, its fields in its own order,
// one event of its own.
class AI_嗅探僵尸 : public game::僵尸框架 {
    ENGINE_COMPONENT(AI_嗅探僵尸, game::僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_嗅探僵尸>& c) {
        c.field("音效_攻击", &AI_嗅探僵尸::音效_攻击);
        c.field("音效_断肢", &AI_嗅探僵尸::音效_断肢);
        c.field("音效_倒地", &AI_嗅探僵尸::音效_倒地);
        c.field("嗅探_次数", &AI_嗅探僵尸::嗅探_次数);
        c.field("物体_断肢_胳膊", &AI_嗅探僵尸::物体_断肢_胳膊);
        c.field("物体_断肢_头部", &AI_嗅探僵尸::物体_断肢_头部);
    }
    int 嗅探_次数 = 0;

protected:
    const game::帧事件表& 帧事件() const override {
        static const game::帧事件表 表(&Super::帧事件(), {
                                                             {"SNIFF", &AI_嗅探僵尸::响应_嗅探, {"walk"}},
                                                         });
        return 表;
    }
    void 响应_嗅探() { ++嗅探_次数; }
};

class AddingAUnit : public test_support::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        registerFightTypes();
        // 3. Registration, before the data loads.
        engine::ClassRegistry::instance().add<AI_嗅探僵尸>();
        settings.setInt("设置_显示伤害", 0);
        std::filesystem::copy(std::string(GREENHOLD_FIXTURES) + "/fight", dir.path(), std::filesystem::copy_options::recursive);
        // 4. Data: a skeleton whose walks raise the event, and a template.
        nlohmann::json k = json("skeletons/test_zombie.json");
        k["name"] = "嗅探僵尸骨骼";
        // It does not stun itself, so its bites raise no "ATTACK_T" either:
        // the check refuses an event the kind does not handle.
        for (nlohmann::json& a : k["animations"]) {
            const std::string name = a["name"];
            if (name.rfind("walk", 0) == 0) a["events"] = nlohmann::json::array({{{"time", 0.5}, {"name", "SNIFF"}}});
            if (name.rfind("attack", 0) == 0) a["events"].erase(0);  // "ATTACK_T" comes first
        }
        write("skeletons/sniffer.json", k);
        nlohmann::json t = json("templates/test_zombie.json");
        t["name"] = "嗅探僵尸";
        nlohmann::json& ai = t["components"][1];
        ai["class"] = "AI_嗅探僵尸";
        ai.erase("音效_防具");
        ai.erase("物体_断肢_防具");
        t["children"][0]["components"][0]["skeleton"] = "嗅探僵尸骨骼";
        write("templates/sniffer.json", t);
    }
    nlohmann::json json(const std::string& rel) const { return nlohmann::json::parse(std::ifstream(dir.file(rel))); }
    void write(const std::string& rel, const nlohmann::json& j) const { dir.write(rel, j.dump(1)); }
    std::string load() {
        engine::DataErrors errors;
        index.load(dir.path(), errors);
        return errorText(errors);
    }
    test::TempDir dir;
};

TEST_F(AddingAUnit, TheNewKindLoadsAndFights) {
    ASSERT_EQ(load(), "");
    engine::Scene scene("战斗测试", 5);
    engine::Scene::setCurrent(&scene);
    scene.createObject("游戏管理器")->addComponent<Manager_游戏管理器>();
    engine::GameObject* o = engine::instantiate("嗅探僵尸", {4, 0});
    ASSERT_NE(o, nullptr);
    // The report sees it through its own field table, in its own order.
    std::vector<std::string> names;
    for (const engine::FieldInfo& f : o->getComponent<AI_嗅探僵尸>()->classInfo().fields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Data_主属性", "音效_攻击", "音效_断肢", "音效_倒地", "嗅探_次数", "物体_断肢_胳膊", "物体_断肢_头部"}));
    const float x0 = o->transform().position().x;
    for (int i = 0; i < 180; ++i) scene.step(1.0f / 60);
    // It walked (the frame's default), and heard its own event on the way.
    EXPECT_LT(o->transform().position().x, x0);
    EXPECT_GE(o->getComponent<AI_嗅探僵尸>()->嗅探_次数, 2);
    engine::Scene::setCurrent(nullptr);
}

TEST_F(AddingAUnit, ASkeletonThatForgetsTheEventIsRefused) {
    nlohmann::json k = json("skeletons/sniffer.json");
    for (nlohmann::json& a : k["animations"])
        if (a["name"] == "walk3") a.erase("events");
    write("skeletons/sniffer.json", k);
    EXPECT_NE(load().find("templates/sniffer.json: object '嗅探僵尸': component AI_嗅探僵尸: skeleton '嗅探僵尸骨骼': animation 'walk3' never raises \"SNIFF\""), std::string::npos) << load();
}

}  // namespace
}  // namespace fight_test
