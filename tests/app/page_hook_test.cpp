// What the browser page reads of the running game (docs/web.md): the page's
// test finds widgets by path and reads fields by class through this JSON, so
// its shape is checked here on the desktop build, headless.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/page_hook.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PageHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        game::registerClasses();
        settingsFile = (fs::temp_directory_path() / ("greenhold_page_hook_" + std::to_string(getpid()) + ".json")).string();
        engine::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.settingsFile = settingsFile;
        app = std::make_unique<engine::Application>(o);
        ASSERT_EQ(app->start(), 0);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->frame());
    }
    void TearDown() override {
        app.reset();
        fs::remove(settingsFile);
        engine::log::setQuiet(false);
    }
    static const json* find(const json& list, const std::string& key, const std::string& value) {
        for (const json& item : list)
            if (item.value(key, "") == value) return &item;
        return nullptr;
    }

    std::string settingsFile;
    std::unique_ptr<engine::Application> app;
};

TEST_F(PageHookTest, StateNamesTheSceneFrameSettingsAndFrameTimes) {
    engine::PageHook::clearFrameTimes();
    engine::PageHook::recordFrame(2.0);
    engine::PageHook::recordFrame(4.0);
    json s = engine::PageHook::state(*app);
    EXPECT_EQ(s["scene"], "主菜单");
    EXPECT_EQ(s["frame"], 3);
    EXPECT_TRUE(s["settings"].is_object());
    EXPECT_TRUE(s["rulesLog"].is_array());
    EXPECT_EQ(s["pointer"]["exists"], false);
    EXPECT_EQ(s["frameMs"]["count"], 2);
    EXPECT_DOUBLE_EQ(s["frameMs"]["mean"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(s["frameMs"]["max"].get<double>(), 4.0);
}

TEST_F(PageHookTest, WidgetsByPathWithTextAndScreenRect) {
    json widgets = engine::PageHook::widgets(*app);
    const json* start = find(widgets, "path", "画布/菜单面板/开始游戏/字");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["text"], "开始游戏");
    EXPECT_EQ((*start)["active"], true);
    ASSERT_EQ((*start)["rect"].size(), 4u);
    EXPECT_GT((*start)["rect"][2].get<float>(), 0);
    // Headless: no window, so no window rect.
    EXPECT_FALSE(start->contains("window"));
    // The button takes taps; its label does not.
    const json* button = find(widgets, "path", "画布/菜单面板/开始游戏");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->value("control", false), true);
    EXPECT_FALSE(start->contains("control"));
}

TEST_F(PageHookTest, ObjectsByClassWithFieldsAndScreenPoint) {
    json managers = engine::PageHook::objects(*app, "Manager_主界面UI管理器");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]["object"], "界面管理器");
    EXPECT_TRUE(managers[0]["fields"].is_object());
    EXPECT_EQ(managers[0]["screen"].size(), 2u);  // the scene has a camera
    EXPECT_EQ(engine::PageHook::component(*app, "Manager_主界面UI管理器"), managers[0]);
    // Unknown classes and absent ones read as nothing, not as an error.
    EXPECT_TRUE(engine::PageHook::objects(*app, "没有这个类").empty());
    EXPECT_TRUE(engine::PageHook::component(*app, "Manager_UI管理器").is_null());
}

}  // namespace
