/*
 * Writes a small menu scene as JSON into a temporary folder, loads it through the data index, and
 * checks that event bindings written as data either reach a receiver or are refused with a useful
 * message. One test follows the whole path, from the file through loadScene and pointer taps to
 * the strings the Recorder gathers. The other feeds in one broken binding at a time and looks at
 * the load errors, so it builds no scene. Classes are registered before any load because the JSON
 * names its components by class.
 */
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/data/temp_dir.h"
#include "tests/ui/ui_fixture.h"

namespace {

class Bindings : public ::testing::Test {
protected:
    // Runs once for the suite, while dir, index and errors are made afresh for each test.
    static void SetUpTestSuite() {
        engine::registerUiClasses();
        engine::ClassRegistry::instance().add<test::Recorder>();
        engine::registerDataResourceKinds();
    }
    test::TempDir dir;
    engine::DataIndex index;
    engine::DataErrors errors;

    std::string allErrors() const {
        std::string s;
        for (auto& e : errors.all()) s += e.toString() + "\n";
        return s;
    }
    // A menu whose canvas carries the receiver; `controls` are its children.
    void writeScene(const std::string& controls) {
        // `controls` is spliced into the children array, so it holds comma-separated objects
        // without outer brackets. The tail closes children, the canvas object, the objects list
        // and the scene.
        dir.write("scenes/menu.json", R"({"name": "菜单", "objects": [{"name": "画布", "components": [{"class": "Canvas"}, {"class": "Recorder"}], "children": [)" + controls + "]}]}");
    }
};

// Everything is anchored to the top-left, so positions read as canvas pixels: the button covers x
// 0..200, y 0..80, the toggle x 300..380, y 0..80, and the slider x 0..400, y 200..264.
const char* kControls = R"(
  {"name": "开始", "components": [
     {"class": "Image", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 0], "size": [200, 80]},
     {"class": "Button", "onClick": [
        {"target": "画布", "method": "onText", "arg": "战斗"},
        {"target": "画布", "method": "onObject", "arg": {"object": "画布/开关"}},
        {"target": "画布", "method": "onNothing"}]}]},
  {"name": "开关", "components": [
     {"class": "Image", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [300, 0], "size": [80, 80]},
     {"class": "Toggle", "isOn": false, "onValueChanged": [
        {"target": "画布", "method": "onBool"},
        {"target": "画布", "method": "onFloat", "arg": 2.5}]}]},
  {"name": "音量", "components": [
     {"class": "Image", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 200], "size": [400, 64]},
     {"class": "Slider", "value": 1, "onValueChanged": [{"target": "画布", "method": "onFloat"}]}]}
)";

TEST_F(Bindings, ResolveFromSceneDataAndFireWithTheirArgOrTheWidgetValue) {
    writeScene(kControls);
    ASSERT_TRUE(index.load(dir.path(), errors)) << allErrors();
    auto scene = engine::loadScene(index, "菜单", 1);
    ASSERT_NE(scene, nullptr);
    engine::GameObject* canvas = scene->find("画布");
    ASSERT_NE(canvas, nullptr);
    auto* rec = canvas->getComponent<test::Recorder>();

    engine::Button* b = scene->find("画布/开始")->getComponent<engine::Button>();
    ASSERT_EQ(b->onClick.size(), 3u);
    EXPECT_EQ(b->onClick[0].target.get(), canvas);

    engine::UiSystem ui;
    engine::Pointer p;
    // A tap takes two updates, press then release. The release flag is cleared afterwards so that
    // the next tap's press frame does not carry it too.
    auto tap = [&](float x, float y) {
        p.exists = p.down = p.pressedThisFrame = true;
        p.position = {x, y};
        ui.update(*scene, p);
        p.down = p.pressedThisFrame = false;
        p.releasedThisFrame = true;
        ui.update(*scene, p);
        p.releasedThisFrame = false;
    };
    tap(100, 40);
    tap(340, 40);
    // A quarter along the slider: 100 / 400 = 0.25. It starts at 1, so this is a change and fires.
    tap(100, 232);
    // Bindings fire in data order. A binding with an arg passes that arg, hence 2.5 from the
    // toggle; one without gets the widget's value, hence true and 0.25.
    EXPECT_EQ(rec->got, (std::vector<std::string>{"text:战斗", "object:开关", "nothing", "bool:true", "float:2.500000", "float:0.250000"}));

    // A binding whose target is gone is skipped quietly.
    scene->destroy(canvas);
    b->press();
}

TEST_F(Bindings, BadBindingsAreReportedWithTheirField) {
    struct Case {
        const char* binding;
        // A fragment to look for in the joined errors, not the whole message.
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "画布", "methd": "onText"})", "unknown key 'methd'"},
        {R"({"method": "onText"})", "needs \"target\""},
        {R"({"target": "画布", "method": ""})", "needs \"method\""},
        {R"({"target": "画布", "method": "onText", "arg": [1, 2]})", "arg must be"},
        {R"({"target": "画布", "method": "onText", "arg": {"obj": "画布"}})", "{\"object\": \"<path>\"}"},
        {R"({"target": "画布", "method": "没有这个方法"})", "has the method 没有这个方法"},
        {R"({"target": "画布/不存在", "method": "onText"})", "no object at path '画布/不存在'"},
        {R"({"target": "画布", "method": "onText", "arg": {"object": "画布/不存在"}})", "no object at path '画布/不存在'"},
    };
    for (const Case& c : cases) {
        // Starts clean, or a message left by an earlier case could satisfy this one.
        errors = {};
        index = {};
        writeScene(std::string(R"({"name": "按钮", "components": [{"class": "Image"}, {"class": "Button", "onClick": [)") + c.binding + "]}]}");
        // Paths and method names are checked here already, before any scene is made.
        EXPECT_FALSE(index.load(dir.path(), errors)) << c.binding;
        std::string all = allErrors();
        EXPECT_NE(all.find(c.message), std::string::npos) << c.binding << "\n"
                                                          << all;
        // The report has to name the field as well as the problem.
        EXPECT_NE(all.find("onClick"), std::string::npos) << all;
    }
}

}  // namespace
