// Equipment data that would go wrong only when a player dresses a plant is
// refused when it loads: a piece whose record names another piece or is not
// its own, an equipment card that names no piece or attaches the wrong one.

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/behaviours/fight_fixture.h"
#include "tests/data/temp_dir.h"

namespace fight_test {
namespace {

// Each test works on a temporary copy of the fight fixtures and adds its own templates to it, so
// broken data never reaches the shared files.
class EquipmentData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        registerFightTypes();
        std::filesystem::copy(std::string(GREENHOLD_FIXTURES) + "/fight", dir.path(), std::filesystem::copy_options::recursive);
    }
    void write(const std::string& rel, const std::string& json) const { dir.write(rel, json); }
    // Reduces each error to file, component and field, so the wording of a message can change
    // without breaking the test.
    std::vector<std::string> load() {
        engine::DataErrors errors;
        engine::DataIndex index;
        index.load(dir.path(), errors);
        std::vector<std::string> out;
        for (const engine::DataError& e : errors.all()) out.push_back(e.file + "|" + e.component + "|" + e.field);
        return out;
    }
    test::TempDir dir;
};

TEST_F(EquipmentData, MismatchedPiecesAndCardsAreDataErrors) {
    const auto card = [](const char* name, const char* unit) {
        const std::string n = name, u = unit;
        return "{\"name\": \"卡牌_" + n + u + "\", \"components\": [{\"class\": \"Data_UI_卡牌\", \"属性_卡牌类型\": 4, \"属性_单位名字\": \"" + n + "\", \"属性_单位\": \"" + u + "\"}]}";
    };
    write("templates/good_card.json", card("插花", "测试插花"));
    // Its name and unit do not match either, but it lacks the card type 4 that the helper writes,
    // so it is not held to the equipment rule and must stay out of the expected list.
    write("templates/plant_card.json", R"({"name": "植物卡", "components": [{"class": "Data_UI_卡牌", "属性_单位名字": "插花", "属性_单位": "测试木桩"}]})");
    // The piece exists, but the attached unit is the template of another one.
    write("templates/wrong_piece.json", card("坚果壳", "测试插花"));
    write("templates/no_piece.json", card("插花儿", "测试插花"));
    // Here the attached unit is a plain stake and no piece at all, which is reported on the same
    // field as a wrong piece.
    write("templates/not_equipment.json", card("坚果壳", "测试木桩"));
    write("templates/renamed.json", R"({"name": "改名", "components": [{"class": "Data_装备主属性", "属性_名字": "坚果壳"}, {"class": "AI_锯齿叶", "Data_主属性": "."}]})");
    write("templates/unknown.json", R"({"name": "无名", "components": [{"class": "Data_装备主属性", "属性_名字": "花盆"}]})");
    // The name fits its behaviour, but the behaviour has no link to the record, unlike the "." in
    // the renamed template.
    write("templates/unlinked.json", R"({"name": "无记录", "components": [{"class": "Data_装备主属性", "属性_名字": "插花"}, {"class": "AI_插花"}]})");

    const std::vector<std::string> problems = load();
    const std::vector<std::string> expected = {
        "templates/no_piece.json|Data_UI_卡牌|属性_单位名字",
        "templates/not_equipment.json|Data_UI_卡牌|属性_单位",
        "templates/renamed.json|Data_装备主属性|属性_名字",
        "templates/unknown.json|Data_装备主属性|属性_名字",
        "templates/unlinked.json|AI_插花|Data_主属性",
        "templates/wrong_piece.json|Data_UI_卡牌|属性_单位",
    };
    // Sorting removes any dependence on load order. Comparing whole lists also makes an unexpected
    // error fail, including one from the good card or the copied fixtures.
    std::vector<std::string> sorted = problems;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

}  // namespace
}  // namespace fight_test
