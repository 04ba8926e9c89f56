// Data that would fail in the middle of a battle is refused when it loads:
// missing severed parts, projectiles without a hit box, shooters without a
// pea, skeletons without an animation the behaviour plays or an event it
// waits for, gear the zombie cannot show.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fight_fixture.h"
#include "tests/data/temp_dir.h"

namespace fight_test {
namespace {

// Each test works on its own temporary copy of the fight fixtures: it damages some JSON, loads the
// whole directory and compares the reported problems. Most tests also check the number of
// problems, so a new check in the loader that fires on the same damage will fail them until the
// count is updated.
class TemplateChecks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        // The component types have to be registered before load(), because the templates refer to
        // them by class name.
        registerFightTypes();
        std::filesystem::copy(std::string(GREENHOLD_FIXTURES) + "/fight", dir.path(), std::filesystem::copy_options::recursive);
    }
    // Reads from the temporary copy, not from the source fixtures, so it sees whatever the test
    // has already written there.
    nlohmann::json fixture(const std::string& rel) const { return nlohmann::json::parse(std::ifstream(dir.file(rel))); }
    void write(const std::string& rel, const nlohmann::json& j) const { dir.write(rel, j.dump(1)); }
    // Every problem as "file|component|field|message".
    std::vector<std::string> load() {
        // Errors and index are new on each call, so a test can load, change a file and load again
        // without old problems carrying over.
        engine::DataErrors errors;
        engine::DataIndex index;
        index.load(dir.path(), errors);
        std::vector<std::string> out;
        // A problem that belongs to no single field leaves that part empty, which is why some
        // expected strings contain "||".
        for (const engine::DataError& e : errors.all()) out.push_back(e.file + "|" + e.component + "|" + e.field + "|" + e.message);
        return out;
    }
    static bool has(const std::vector<std::string>& problems, const std::string& prefix) {
        // rfind with position 0 can match only at the start, so this is a prefix test. An expected
        // string may stop early, as "has 7 anchors" does.
        for (const std::string& p : problems)
            if (p.rfind(prefix, 0) == 0) return true;
        return false;
    }
    test::TempDir dir;
};

TEST_F(TemplateChecks, TheFixtureDataPasses) {
    // This is the baseline for the other tests: the untouched copy reports nothing, so whatever
    // they find comes from their own edits.
    EXPECT_EQ(load(), std::vector<std::string>{});
}

TEST_F(TemplateChecks, MissingSeveredPartsAreDataErrors) {
    nlohmann::json z = fixture("templates/test_zombie.json");
    // The damaged copy gets its own name and file, so the original stays valid and other data that
    // refers to it still loads.
    z["name"] = "无头僵尸";
    // The field is removed here but set to null in the cone's case below; both must be reported as
    // "not set".
    z["components"][1].erase("物体_断肢_头部");
    write("templates/headless.json", z);
    // A cone needs its gear template; the same zombie without gear does not.
    z = fixture("templates/test_zombie.json");
    z["name"] = "路障无件";
    z["components"][0]["抗性_防具"] = "路障";
    z["components"][1]["物体_断肢_防具"] = nullptr;
    write("templates/cone.json", z);
    // z still has the null gear part from the cone. Only the gear name is emptied, which shows
    // that the part is required because of the gear.
    z["name"] = "无件";
    z["components"][0]["抗性_防具"] = "";
    write("templates/plain.json", z);
    // A severed part that cannot be thrown.
    write("templates/not_a_limb.json", nlohmann::json{{"name", "不是断肢"}});
    z = fixture("templates/test_zombie.json");
    z["name"] = "错臂";
    // The name resolves to a template that exists but has no components, so the complaint is about
    // the missing Data_断肢主属性 and not about an unknown template.
    z["components"][1]["物体_断肢_胳膊"] = "不是断肢";
    write("templates/wrong_arm.json", z);
    // A scene that empties the field through an override.
    write("scenes/battle.json", nlohmann::json::parse(R"({"name": "战斗", "objects": [
        {"template": "测试僵尸", "name": "甲", "overrides": {"AI_普通僵尸": {"物体_断肢_胳膊": null}}}]})"));

    const std::vector<std::string> problems = load();
    EXPECT_TRUE(has(problems, "templates/headless.json|AI_普通僵尸|物体_断肢_头部|not set"));
    EXPECT_TRUE(has(problems, "templates/cone.json|AI_普通僵尸|物体_断肢_防具|not set"));
    EXPECT_TRUE(has(problems, "templates/wrong_arm.json|AI_普通僵尸|物体_断肢_胳膊|template '不是断肢' has no Data_断肢主属性"));
    EXPECT_TRUE(has(problems, "scenes/battle.json|AI_普通僵尸|物体_断肢_胳膊|not set"));
    // One problem each for the head, the cone, the arm and the scene; a fifth would mean that the
    // zombie without gear was refused as well.
    EXPECT_EQ(problems.size(), 4u) << testing::PrintToString(problems);
}

TEST_F(TemplateChecks, AUnitWhoseSkeletonHasNoMaterialChildCannotShowItsTints) {
    for (const char* kind : {"test_zombie", "test_pea_shooter"}) {
        nlohmann::json u = fixture(std::string("templates/") + kind + ".json");
        u["name"] = std::string("无色_") + kind;
        // The first child holds the skeleton, and the material is on a child of that one. Removing
        // the inner list leaves the skeleton itself intact.
        u["children"][0].erase("children");
        write(std::string("templates/colourless_") + kind + ".json", u);
    }
    const std::vector<std::string> problems = load();
    EXPECT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
    for (const char* kind : {"test_zombie", "test_pea_shooter"}) {
        const std::string file = std::string("templates/colourless_") + kind + ".json|";
        bool found = false;
        // The component is left open: the file has to match at the start, while the field and the
        // message may follow anywhere after it.
        for (const std::string& p : problems) found |= p.rfind(file, 0) == 0 && p.find("|Data_主属性|") != std::string::npos && p.find("no child with a MeshRenderer") != std::string::npos;
        EXPECT_TRUE(found) << kind << ": " << testing::PrintToString(problems);
    }
}

TEST_F(TemplateChecks, AProjectileNeedsItsHitBoxAndAShooterItsProjectile) {
    nlohmann::json p = fixture("templates/test_pea.json");
    p["name"] = "无箱豌豆";
    // Components are removed by position, so this index has to follow the order in test_pea.json.
    p["components"].erase(3);  // the BoxVolume
    p["children"].push_back({{"name", "旁箱"}, {"components", {{{"class", "Data_子弹碰撞主属性"}, {"Data_主属性", ".."}}}}});
    // The added child has neither an owner nor a volume, so it gives two reports of its own.
    p["children"][1]["components"][0]["Data_主属性"] = nullptr;
    write("templates/boxless_pea.json", p);
    nlohmann::json s = fixture("templates/test_pea_shooter.json");
    s["name"] = "空射手";
    // This template exists but is a severed arm, so the check must look at what the template
    // contains and not just at whether it is found.
    s["components"][1]["物体_子弹"] = "测试断臂";
    write("templates/empty_shooter.json", s);
    nlohmann::json w = fixture("templates/test_pea_warrior.json");
    w["name"] = "无大豆";
    w["components"][1].erase("物体_大子弹");
    write("templates/no_big_pea.json", w);

    const std::vector<std::string> problems = load();
    EXPECT_TRUE(has(problems, "templates/boxless_pea.json|BAI_豌豆射手子弹||the projectile's object needs a BoxVolume"));
    EXPECT_TRUE(has(problems, "templates/boxless_pea.json|Data_子弹碰撞主属性|Data_主属性|not set"));
    EXPECT_TRUE(has(problems, "templates/boxless_pea.json|Data_子弹碰撞主属性||the projectile hit box needs a BoxVolume"));
    EXPECT_TRUE(has(problems, "templates/empty_shooter.json|AI_豌豆射手|物体_子弹|template '测试断臂' has no Data_子弹主属性"));
    EXPECT_TRUE(has(problems, "templates/no_big_pea.json|AI_豌豆战士|物体_大子弹|not set"));
    // The root's own hit box lost its volume too: two such reports.
    EXPECT_EQ(problems.size(), 6u) << testing::PrintToString(problems);
}

TEST_F(TemplateChecks, ASkeletonMustHaveEveryVariantTheBehaviourPlays) {
    nlohmann::json k = fixture("skeletons/test_zombie.json");
    nlohmann::json& animations = k["animations"];
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i]["name"] == "walk4") animations.erase(i);
    // The skeleton is overwritten under its own name, so the unchanged zombie template now fails,
    // and the problem is filed under the template that uses the skeleton.
    write("skeletons/test_zombie.json", k);
    const std::vector<std::string> problems = load();
    EXPECT_TRUE(has(problems, "templates/test_zombie.json|AI_普通僵尸||skeleton '测试僵尸骨骼' has no animation 'walk4'"));
    EXPECT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
}

TEST_F(TemplateChecks, ASkeletonMustRaiseEveryEventTheBehaviourWaitsFor) {
    // death1 never ends (the corpse would stay for ever), attack2 raises a
    // misspelt end, and the shooter's planting animation has no end at all.
    nlohmann::json k = fixture("skeletons/test_zombie.json");
    for (nlohmann::json& a : k["animations"]) {
        // Replacing the whole list leaves death1 with a sound but without the "DEATH" that ends
        // it.
        if (a["name"] == "death1") a["events"] = nlohmann::json::array({{{"time", 0.5}, {"name", "DEATH_SOUND"}}});
        // One misspelt name gives two problems: "ATTACK_END" is never raised, and "ATTACK_ED" is
        // raised without being handled.
        if (a["name"] == "attack2") a["events"][2]["name"] = "ATTACK_ED";
    }
    write("skeletons/test_zombie.json", k);
    nlohmann::json p = fixture("skeletons/test_plant.json");
    for (nlohmann::json& a : p["animations"])
        if (a["name"] == "redy0") a.erase("events");
    write("skeletons/test_plant.json", p);
    nlohmann::json pea = fixture("skeletons/test_pea.json");
    for (nlohmann::json& a : pea["animations"])
        if (a["name"] == "zd_death") a["events"][0]["name"] = "DEAD";
    write("skeletons/test_pea.json", pea);

    const std::vector<std::string> problems = load();
    const std::string zombie = "templates/test_zombie.json|AI_普通僵尸||skeleton '测试僵尸骨骼': animation ";
    EXPECT_TRUE(has(problems, zombie + "'death1' never raises \"DEATH\", which AI_普通僵尸 needs in state \"death\"")) << testing::PrintToString(problems);
    EXPECT_TRUE(has(problems, zombie + "'attack2' never raises \"ATTACK_END\""));
    EXPECT_TRUE(has(problems, zombie + "'attack2' raises \"ATTACK_ED\", which AI_普通僵尸 does not handle"));
    EXPECT_TRUE(has(problems, "templates/test_pea_shooter.json|AI_豌豆射手||skeleton '测试植物骨骼': animation 'redy0' never raises \"REDY_END\""));
    // A spent pea that never raises "DEATH" would stay for ever; the big pea shares its skeleton.
    EXPECT_TRUE(has(problems, "templates/test_pea.json|BAI_豌豆射手子弹||skeleton '测试豌豆骨骼': animation 'zd_death' never raises \"DEATH\""));
    EXPECT_TRUE(has(problems, "templates/test_big_pea.json|BAI_豌豆射手子弹||skeleton '测试豌豆骨骼': animation 'zd_death' never raises \"DEATH\""));
    // The warrior never plays "redy": the same skeleton is fine for it.
    EXPECT_EQ(problems.size(), 6u) << testing::PrintToString(problems);
}

TEST_F(TemplateChecks, AGearNameNeedsDisplaysForItsWear) {
    nlohmann::json z = fixture("templates/test_zombie.json");
    z["name"] = "帽子僵尸";
    // No displays are defined for this gear name, so it fails whatever the skeleton offers.
    z["components"][0]["抗性_防具"] = "帽子";
    write("templates/hat.json", z);
    // The bucket's stages are displays 3..5 of the gear slot.
    nlohmann::json k = fixture("skeletons/test_zombie.json");
    for (nlohmann::json& slot : k["slots"])
        if (slot["name"] == "防具") slot["displays"] = {"p", "p", "p", "p"};
    // The shortened skeleton gets a new name, so only the bucket zombie, pointed at it below, is
    // affected. Four displays are numbered 0 to 3, so of the bucket's stages 3 to 5 only the first
    // would have a picture.
    k["name"] = "短防具骨骼";
    write("skeletons/short_gear.json", k);
    z = fixture("templates/test_zombie.json");
    z["name"] = "铁桶僵尸";
    z["components"][0]["抗性_防具"] = "铁桶";
    z["children"][0]["components"][0]["skeleton"] = "短防具骨骼";
    write("templates/bucket.json", z);

    const std::vector<std::string> problems = load();
    EXPECT_TRUE(has(problems, "templates/hat.json|Data_单位主属性|抗性_防具|gear '帽子' has no displays on AI_普通僵尸")) << testing::PrintToString(problems);
    EXPECT_TRUE(has(problems, "templates/bucket.json|Data_单位主属性|抗性_防具|gear '铁桶' shows displays 3..5 of slot '防具', skeleton '短防具骨骼' has 4"));
    EXPECT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
}

// "STAND" is the way into the gunner's second idle, "STAND_R" the only way out.
TEST_F(TemplateChecks, AGunnerWhoseIdlesLackTheirEventsIsRefused) {
    for (const char* missing : {"STAND_R", "STAND"}) {
        SCOPED_TRACE(missing);
        nlohmann::json s = fixture("skeletons/test_bamboo_gunner.json");
        for (auto& a : s["animations"])
            if (a.contains("events")) {
                auto& e = a["events"];
                // Erasing shifts the later entries down, so the loop runs from the end. The test
                // comes before the decrement because i is unsigned and cannot go below 0.
                for (size_t i = e.size(); i-- > 0;)
                    if (e[i]["name"] == missing) e.erase(i);
            }
        write("skeletons/test_bamboo_gunner.json", s);
        const std::vector<std::string> problems = load();
        // Each event is expected from the idle it leads out of: "STAND" from stand0, "STAND_R"
        // from stand_r0. missing is a plain char pointer, so one side is made a std::string to
        // compare the text and not the addresses.
        EXPECT_TRUE(has(problems, std::string("templates/test_bamboo_gunner.json|AI_竹笋炮手||skeleton '测试炮手骨骼': animation '") + (missing == std::string("STAND") ? "stand0" : "stand_r0") + "' never raises \"" + missing + "\"")) << testing::PrintToString(problems);
        // Puts the intact skeleton back for the next round. fixture() reads the copy, so without
        // this the second round would start with "STAND_R" already gone.
        std::filesystem::copy_file(std::string(GREENHOLD_FIXTURES) + "/fight/skeletons/test_bamboo_gunner.json", dir.file("skeletons/test_bamboo_gunner.json"), std::filesystem::copy_options::overwrite_existing);
    }
}

// Petal i orbits anchor i: a ring of fewer than eight places, or a place
// naming nothing, would leave petals without one.
TEST_F(TemplateChecks, AGuardRingNeedsEightAnchorsAndTheGuardItsGlow) {
    nlohmann::json g = fixture("templates/test_blossom_guard.json");
    g["name"] = "七位守卫";
    // Removing the last of eight leaves places 0 to 6, so petal 7 has no anchor.
    g["components"][1]["子弹_子弹位置"].erase(7);
    write("templates/seven.json", g);
    g = fixture("templates/test_blossom_guard.json");
    g["name"] = "空位守卫";
    // The eight good places stay and a ninth, empty one is added, so the ring is long enough and
    // is refused only for the place that names nothing.
    g["components"][1]["子弹_子弹位置"].push_back(nullptr);
    write("templates/empty_place.json", g);
    nlohmann::json k = fixture("skeletons/test_blossom_guard.json");
    k["name"] = "无光骨骼";
    // Slots are removed by position too: entry 1 has to be the glow, 光芒, in the fixture.
    k["slots"].erase(1);
    write("skeletons/no_glow.json", k);
    g = fixture("templates/test_blossom_guard.json");
    g["name"] = "无光守卫";
    g["children"][0]["components"][0]["skeleton"] = "无光骨骼";
    write("templates/no_glow.json", g);
    const std::vector<std::string> problems = load();
    EXPECT_TRUE(has(problems, "templates/seven.json|AI_繁花守卫|子弹_子弹位置|has 7 anchors")) << testing::PrintToString(problems);
    EXPECT_TRUE(has(problems, "templates/empty_place.json|AI_繁花守卫|子弹_子弹位置|1 anchor(s) name no object"));
    EXPECT_TRUE(has(problems, "templates/no_glow.json|AI_繁花守卫||skeleton '无光骨骼' has no slot '光芒'"));
    EXPECT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
}

}  // namespace
}  // namespace fight_test
