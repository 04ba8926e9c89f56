// The main menu: the language shown on its toggles, changed by reloading the
// scene, and the scene buttons.

#include <SDL.h>

#include "front_end/main_menu_ui_manager.h"
#include "front_end_fixture.h"

namespace front_end_test {
namespace {

using game::Manager_主界面UI管理器;

const char* const kChinese = "画布/菜单面板/简体中文";
const char* const kEnglish = "画布/菜单面板/English";

TEST_F(FrontEndScenes, FirstRunShowsChineseWithTheEnglishToggleOff) {
    load("主菜单");
    frames(2);
    EXPECT_TRUE(toggleOn(kChinese));
    EXPECT_FALSE(toggleOn(kEnglish));
    EXPECT_EQ(textOf("画布/标题牌/标题"), "草木守卫");
    EXPECT_EQ(textOf("画布/菜单面板/开始游戏/字"), "开始游戏");
    // Showing the language stores nothing and reloads nothing.
    EXPECT_FALSE(settings.hasKey("设置_英语"));
    EXPECT_TRUE(loads.empty());
}

TEST_F(FrontEndScenes, ChoosingALanguageStoresItOnceAndTheReloadShowsIt) {
    load("主菜单");
    frame();
    click(kEnglish);
    EXPECT_EQ(settings.getInt("设置_英语", -1), 1);
    ASSERT_EQ(loads, std::vector<std::string>{"主菜单"});
    frames(3);
    // The reload switched Chinese off and English on; those events stored nothing.
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(settings.getInt("设置_英语", -1), 1);
    EXPECT_FALSE(toggleOn(kChinese));
    EXPECT_TRUE(toggleOn(kEnglish));
    EXPECT_EQ(textOf("画布/标题牌/标题"), "Greenhold");
    EXPECT_EQ(textOf("画布/菜单面板/开始游戏/字"), "Start");

    // And back: English goes off first (its event must not store 1 again).
    click(kChinese);
    EXPECT_EQ(settings.getInt("设置_英语", -1), 0);
    frames(2);
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(textOf("画布/标题牌/标题"), "草木守卫");
    EXPECT_TRUE(toggleOn(kChinese));
}

TEST_F(FrontEndScenes, StartButtonAsksForTheGameStartAdvertThenSwitches) {
    load("主菜单");
    frame();
    click("画布/菜单面板/开始游戏");
    EXPECT_EQ(ads.count(engine::AdOccasion::GameStart), 1);
    EXPECT_EQ(loads, std::vector<std::string>{"选关"});
    EXPECT_EQ(scene->name(), "选关");
}

TEST_F(FrontEndScenes, QuitButtonEndsTheLoopLikeClosingTheWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvent(SDL_QUIT);
    load("主菜单");
    frame();
    click("画布/菜单面板/退出游戏");
    SDL_PumpEvents();
    SDL_Event e;
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The two toggles built in code, without a group, so the tests choose the
// order of their events.
class LanguageEvents : public FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        scene = std::make_unique<engine::Scene>("菜单", 1);
        engine::Scene::setCurrent(scene.get());
        manager = scene->createObject("界面管理器")->addComponent<Manager_主界面UI管理器>();
        chinese = scene->createObject("简体中文")->addComponent<engine::Toggle>();
        english = scene->createObject("English")->addComponent<engine::Toggle>();
        english->isOn = false;
        manager->UI_选项框_语言_简体中文 = chinese;
        manager->UI_选项框_语言_English = english;
        frame();
        loads.clear();
    }
    Manager_主界面UI管理器* manager = nullptr;
    engine::Toggle* chinese = nullptr;
    engine::Toggle* english = nullptr;
};

TEST_F(LanguageEvents, OnlyTheToggleSwitchedOnStoresItsLanguage) {
    // Choosing English: the Chinese toggle goes off and the English one on,
    // in either order; each raises its own fixed value.
    struct Case {
        const char* name;
        bool chineseFirst;
    };
    for (const Case& c : {Case{"Chinese off first", true}, Case{"English on first", false}}) {
        SCOPED_TRACE(c.name);
        settings.deleteKey("设置_英语");
        chinese->isOn = true;
        english->isOn = false;
        auto chineseOff = [&] { chinese->isOn = false; manager->事件_语言切换(0); };
        auto englishOn = [&] { english->isOn = true; manager->事件_语言切换(1); };
        if (c.chineseFirst) {
            chineseOff();
            englishOn();
        } else {
            englishOn();
            chineseOff();
        }
        EXPECT_EQ(settings.getInt("设置_英语", -1), 1);
        scene->clearPendingLoad();
    }
}

TEST_F(LanguageEvents, IgnoredWhileSettingUpAndForUnknownLanguages) {
    // A fresh manager ignores events until its start has shown the language.
    auto* fresh = scene->createObject("新管理器")->addComponent<Manager_主界面UI管理器>();
    fresh->事件_语言切换(0);
    EXPECT_FALSE(settings.hasKey("设置_英语"));
    // A binding with a value that is no language.
    manager->事件_语言切换(2);
    EXPECT_FALSE(settings.hasKey("设置_英语"));
    EXPECT_FALSE(scene->pendingLoad().has_value());
    // Without its toggle in the data the event is taken as it comes.
    manager->UI_选项框_语言_English = nullptr;
    manager->事件_语言切换(1);
    EXPECT_EQ(settings.getInt("设置_英语", -1), 1);
    EXPECT_EQ(scene->pendingLoad().value_or(""), "菜单");
}

TEST_F(LanguageEvents, StartShowsTheStoredLanguageEvenInAStrictGroup) {
    // A group that never lets its last toggle go off: switching Chinese off
    // alone would be refused, so English is switched on first.
    settings.setInt("设置_英语", 1);
    auto* group = scene->createObject("语言组")->addComponent<engine::ToggleGroup>();
    auto* again = scene->createObject("界面管理器2")->addComponent<Manager_主界面UI管理器>();
    auto* zh = scene->createObject("中")->addComponent<engine::Toggle>();
    auto* en = scene->createObject("英")->addComponent<engine::Toggle>();
    en->isOn = false;
    zh->setGroup(group);
    en->setGroup(group);
    again->UI_选项框_语言_简体中文 = zh;
    again->UI_选项框_语言_English = en;
    frame();
    EXPECT_FALSE(zh->isOn);
    EXPECT_TRUE(en->isOn);
    EXPECT_FALSE(again->状态_语言设定);
}

}  // namespace
}  // namespace front_end_test
