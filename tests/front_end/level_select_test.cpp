// The level select: covers from "UnlockLevel", the chosen level into
// "EnemyNum", and one more level for a completed rewarded showing.

#include <functional>

#include "front_end/level_manager.h"
#include "front_end_fixture.h"

namespace front_end_test {
namespace {

using game::LevelManager;

// A level select of five covers built in code.
class FiveCovers : public FrontEndScenes {
protected:
    // No frame runs here, so the manager has not started when a test begins: a test stores its
    // "UnlockLevel" first and its first frame() applies it.
    void SetUp() override {
        FrontEndScenes::SetUp();
        scene = std::make_unique<engine::Scene>("选关", 1);
        engine::Scene::setCurrent(scene.get());
        levels = scene->createObject("关卡管理器")->addComponent<LevelManager>();
        for (int i = 1; i <= 5; ++i) levels->obj.push_back(scene->createObject("封面" + std::to_string(i)));
    }
    // Which covers still show, as "11000" for covers 1 and 2.
    std::string covers() const {
        std::string s;
        // The conditional takes the whole && as its test, so a null cover reads '0', just as an
        // uncovered level does.
        for (const auto& c : levels->obj) s += c && c->activeSelf() ? '1' : '0';
        return s;
    }
    int rulesLogCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine::RulesLog::lines()) n += l == line;
        return n;
    }
    // Points into the scene, so it must not be used once scene is reset or replaced.
    LevelManager* levels = nullptr;
};

TEST_F(FiveCovers, StartUncoversTheUnlockedLevels) {
    struct Case {
        const char* name;
        std::function<void(engine::Settings&)> store;
        int unlocked;       // stored after the start
        const char* shown;  // covers still showing
        bool logged;        // "默认解锁初始关卡"
    };
    // A stored n switches off the first n covers: 3 leaves "00011", while 9 switches off all five
    // and stays stored as 9. A missing, zero, negative or float value falls back to 1, which is
    // written back and logged.
    const Case cases[] = {
        {"first run", [](engine::Settings&) {}, 1, "01111", true},
        {"three of five", [](engine::Settings& s) { s.setInt("UnlockLevel", 3); }, 3, "00011", false},
        {"beyond the last cover", [](engine::Settings& s) { s.setInt("UnlockLevel", 9); }, 9, "00000", false},
        // Nothing would ever repair these: every level would stay locked.
        {"stored 0", [](engine::Settings& s) { s.setInt("UnlockLevel", 0); }, 1, "01111", true},
        {"stored below 0", [](engine::Settings& s) { s.setInt("UnlockLevel", -4); }, 1, "01111", true},
        {"stored as a float", [](engine::Settings& s) { s.setFloat("UnlockLevel", 3); }, 1, "01111", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = engine::Settings();
        engine::RulesLog::clear();
        c.store(settings);
        // The cases share these covers, and the case before has switched some off; left so, they
        // would read '0' whatever this start does.
        for (auto& cover : levels->obj) cover->setActive(true);
        // Start runs once for a component, so each case needs its own manager. In the first case
        // the fixture's manager starts in the same frame: whichever comes first stores 1, the
        // other finds it valid, and the line is still logged once.
        auto* fresh = scene->createObject("选关")->addComponent<LevelManager>();
        fresh->obj = levels->obj;
        frame();
        EXPECT_EQ(settings.getInt("UnlockLevel", -99), c.unlocked);
        EXPECT_EQ(covers(), c.shown);
        EXPECT_EQ(rulesLogCount("默认解锁初始关卡"), c.logged ? 1 : 0);
        scene->destroy(&fresh->gameObject());
    }
}

TEST_F(FiveCovers, ChoosingALevelStoresItsWaveCount) {
    levels->SetLevel(4);
    EXPECT_EQ(settings.getInt("EnemyNum", -1), 4);
    // No level 0: a battle without waves could never be won.
    levels->SetLevel(0);
    EXPECT_EQ(settings.getInt("EnemyNum", -1), 4);
}

TEST_F(FiveCovers, ACompletedShowingUnlocksOneMoreLevel) {
    settings.setInt("UnlockLevel", 2);
    frame();
    // This only requests the showing. The level count and the covers change inside
    // completeRewarded(), so the checks after it need no further frame().
    levels->UnloackLevel();
    ASSERT_EQ(ads.rewardedRequests(), 1);
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 2);  // nothing before it completes
    ASSERT_TRUE(ads.completeRewarded());
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 3);
    EXPECT_EQ(covers(), "00011");
}

TEST_F(FiveCovers, AnAbandonedShowingUnlocksNothing) {
    settings.setInt("UnlockLevel", 2);
    frame();
    levels->UnloackLevel();
    ASSERT_TRUE(ads.abandonRewarded());
    // Two more frames would bring out an unlock that was merely delayed.
    frames(2);
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 2);
    EXPECT_EQ(covers(), "00111");
}

TEST_F(FiveCovers, UnlockingBeyondTheLastCoverUncoversAllAndNothingElse) {
    settings.setInt("UnlockLevel", 5);
    frame();
    ASSERT_EQ(covers(), "00000");
    levels->UnloackLevel();
    ASSERT_TRUE(ads.completeRewarded());
    // The count goes past the covers, from 5 to 6, while the cover list is neither overrun nor
    // extended.
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 6);
    EXPECT_EQ(covers(), "00000");
    EXPECT_EQ(levels->obj.size(), 5u);
}

TEST_F(FiveCovers, AShowingThatCompletesAfterTheLevelSelectIsGoneDoesNothing) {
    frame();
    // The request outlives the manager that made it, so its completion has to notice that the
    // manager is gone.
    levels->UnloackLevel();
    // The player left: the level select's scene is unloaded before the showing ends.
    scene.reset();
    engine::Scene::setCurrent(nullptr);
    ASSERT_TRUE(ads.completeRewarded());
    // The 1 was stored by the start in the first frame; a completion that still counted would make
    // it 2.
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 1);
}

TEST_F(FrontEndScenes, LevelSelectFirstRunUncoversOnlyLevelOne) {
    load("选关");
    frame();
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 1);
    ASSERT_EQ(engine::RulesLog::lines(), std::vector<std::string>{"默认解锁初始关卡"});
    EXPECT_FALSE(object("画布/关卡板/封面1")->activeSelf());
    for (int n = 2; n <= 15; ++n) EXPECT_TRUE(object("画布/关卡板/封面" + std::to_string(n))->activeSelf()) << n;
    // A locked level's cover takes the press: nothing is chosen.
    click("画布/关卡板/关卡4");
    EXPECT_FALSE(settings.hasKey("EnemyNum"));
    EXPECT_TRUE(loads.empty());
}

TEST_F(FrontEndScenes, ChoosingAnUnlockedLevelStoresItAndGoesToTheBattle) {
    settings.setInt("UnlockLevel", 4);
    load("选关");
    frame();
    // With 4 stored, cover 4 is off and the press reaches the button that it blocks in the test
    // above.
    click("画布/关卡板/关卡4");
    EXPECT_EQ(settings.getInt("EnemyNum", 0), 4);
    EXPECT_EQ(ads.count(engine::AdOccasion::GameStart), 1);
    EXPECT_EQ(loads, std::vector<std::string>{"战斗"});
}

TEST_F(FrontEndScenes, UnlockButtonTradesAShowingForTheNextLevel) {
    load("选关");
    frame();
    click("画布/解锁");
    ASSERT_EQ(ads.rewardedRequests(), 1);
    ASSERT_TRUE(ads.completeRewarded());
    EXPECT_EQ(settings.getInt("UnlockLevel", 0), 2);
    EXPECT_FALSE(object("画布/关卡板/封面2")->activeSelf());
    EXPECT_TRUE(object("画布/关卡板/封面3")->activeSelf());
    // Back to the menu.
    click("画布/返回");
    // The switch happens at the end of a frame inside click(), so the menu is already loaded here
    // and pointers into the level select are dead.
    EXPECT_EQ(scene->name(), "主菜单");
}

}  // namespace
}  // namespace front_end_test
