// What `greenhold --check-data` must refuse so that the game never starts on
// data it cannot use: each case is a small data folder with one fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/data/data_index.h"
#include "tests/data/temp_dir.h"

namespace {

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 20 20"><g><circle r="5" fill="#3a3"/></g></svg>)";

// A folder the game starts on: a project file, its first scene, a picture.
void writeStartable(const test::TempDir& d) {
    // The files are linked by the names inside them: project.json names scene 开始, which places
    // template 单位. The cases below spoil the folder by overwriting or removing one of these files
    // or by adding another.
    d.write("project.json", R"({"firstScene": "开始"})");
    d.write("scenes/start.json", R"({"name": "开始", "objects": [{"template": "单位"}]})");
    d.write("templates/unit.json", R"({"name": "单位", "components": [{"class": "Data_单位主属性", "抗性_生命值_上限": 10, "抗性_生命值": 10}]})");
    d.write("pictures/leaf.svg", kSvg);
}

// Both steps add to the same list, and load's result is not looked at, so checkCanStart runs even
// after load has found faults. Registration is repeated on every call, so it has to bear running
// more than once in a program.
std::vector<std::string> check(const test::TempDir& d) {
    engine::registerEngineTypes();
    game::registerClasses();
    engine::DataIndex index;
    engine::DataErrors errors;
    index.load(d.path(), errors);
    index.checkCanStart(errors);
    std::vector<std::string> out;
    for (const auto& e : errors.all()) out.push_back(e.toString());
    return out;
}

size_t count(const std::vector<std::string>& lines, const std::string& text) {
    size_t n = 0;
    // The comparison adds 1 or 0, so a line counts once however often it holds the text.
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(CheckData, TheStartableFolderPasses) {
    // With no errors here, what the cases below report comes from what they spoiled.
    test::TempDir d;
    writeStartable(d);
    EXPECT_EQ(check(d), std::vector<std::string>{});
}

TEST(CheckData, EveryFaultIsReportedOnceNamingWhereItIs) {
    struct Case {
        const char* name;
        std::function<void(const test::TempDir&)> spoil;
        const char* message;
    };
    // fields is captured by value because the returned function runs later, in the loop, when the
    // parameter is gone. It replaces the whole unit template.
    const auto unitWith = [](const std::string& fields) {
        return [fields](const test::TempDir& d) { d.write("templates/unit.json", R"({"name": "单位", "components": [{"class": "Data_单位主属性", )" + fields + "}]}"); };
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it is refused as
    // a field; 1e400 is beyond a double too and already fails while the JSON is read. Added
    // templates such as box.json are used by no scene and must be reported all the same.
    const Case cases[] = {
        {"no project file", [](const test::TempDir& d) { std::filesystem::remove(d.file("project.json")); }, "project.json: missing"},
        {"unknown first scene", [](const test::TempDir& d) { d.write("project.json", R"({"firstScene": "没有"})"); }, "project.json: field 'firstScene': no scene named '没有'"},
        {"no scenes", [](const test::TempDir& d) { std::filesystem::remove(d.file("scenes/start.json")); }, "scenes: no scenes"},
        {"a statistic beyond a float", unitWith(R"("抗性_生命值_上限": 1e39, "抗性_生命值": 10)"), "templates/unit.json: object '单位': component Data_单位主属性: field '抗性_生命值_上限': expected number"},
        {"negative health", unitWith(R"("抗性_生命值_上限": -5, "抗性_生命值": 10)"), "field '抗性_生命值_上限': a unit's health must be positive"},
        {"a box of no size",
         [](const test::TempDir& d) { d.write("templates/box.json", R"({"name": "盒", "components": [{"class": "BoxVolume", "size": [0, -1]}]})"); },
         "templates/box.json: object '盒': component BoxVolume: field 'size': must be positive"},
        {"a scale of [1e39, 0]", [](const test::TempDir& d) { d.write("templates/flat.json", R"({"name": "扁", "scale": [1e39, 0]})"); }, "templates/flat.json: object '扁': field 'scale'"},
        {"a picture cut off half-way",
         [](const test::TempDir& d) { d.write("pictures/leaf.svg", std::string(kSvg).substr(0, std::string(kSvg).find("</g>"))); },
         "pictures/leaf.svg: not a whole SVG document"},
        {"a template file holding a string", [](const test::TempDir& d) { d.write("templates/text.json", R"("单位")"); }, "templates/text.json: a template file must hold a JSON object, not a string"},
        {"a template file holding a list", [](const test::TempDir& d) { d.write("templates/list.json", R"([{"name": "单位"}])"); }, "templates/list.json: a template file must hold a JSON object, not a list"},
        {"a number beyond a double", [](const test::TempDir& d) { d.write("templates/big.json", R"({"name": "大", "z": 1e400})"); }, "templates/big.json: number 1e400 out of range at line 1"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so faults do not add up.
        test::TempDir d;
        writeStartable(d);
        c.spoil(d);
        const std::vector<std::string> errors = check(d);
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        // Counts the lines holding the message, not all errors, so a case may bring others along:
        // removing the only scene also leaves firstScene naming nothing.
        EXPECT_EQ(count(errors, c.message), 1u) << c.name << ":" << all;
    }
}
