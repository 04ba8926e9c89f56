// The whole way by pointer alone, recorded: English, the level select, level
// 1 with one card, sun collected by hand, pea shooters planted by card, the
// battle won, back through the menu to the level select with level 2
// unlocked. The recording then replays to the same end. With
// GREENHOLD_UPDATE_REPLAY set the recording replaces the committed replay
// (tests/fixtures/front_end/menu_level_win.replay) that the program's own
// replay tests play.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app_flow_fixture.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "platform/render/camera.h"
#include "waves/spawner.h"

namespace front_end_test {
namespace {

using game::Data_UI_卡牌;

class PointerPlayer : public GameFlow {
protected:
    bool won() const {
        const auto& lines = engine::RulesLog::lines();
        return std::find(lines.begin(), lines.end(), "Win") != lines.end();
    }
    engine::Vec2 screenOf(engine::Vec2 world) const {
        engine::Camera* cam = engine::Camera::mainIn(*app->scene());
        return cam ? cam->worldToScreen(world) : engine::Camera::worldToScreen(world, {0, 0}, 6);
    }
    Data_UI_卡牌* card(bool catalogue, const std::string& unit) const {
        for (const auto& o : app->scene()->objects())
            if (auto* k = o->getComponent<Data_UI_卡牌>(); k && !o->destroyed() && k->属性_单位名字 == unit && (catalogue ? k->属性_选择卡牌框 : k->属性_战斗卡牌框)) return k;
        return nullptr;
    }
    // The cells nearest the defeat boundary, one per row.
    std::vector<engine::Vec2> firstColumn() const {
        std::vector<engine::Vec2> cells;
        for (engine::GameObject* o : app->scene()->findAllWithTag("地图格子")) cells.push_back(o->transform().position());
        if (cells.empty()) return cells;
        float left = cells[0].x;
        for (auto c : cells) left = std::min(left, c.x);
        cells.erase(std::remove_if(cells.begin(), cells.end(), [left](engine::Vec2 c) { return c.x > left + 0.1f; }), cells.end());
        return cells;
    }
    // Plays level 1 to its end: plants a pea shooter per row as sun allows,
    // and otherwise moves the pointer over the sun nearest to it.
    void playTheBattle() {
        touch = false;
        Data_UI_卡牌* choice = card(true, "豌豆射手");
        ASSERT_NE(choice, nullptr);
        press(centreOf(choice->gameObject()));
        click("画布/选卡界面/选卡面板/开始战斗");
        Data_UI_卡牌* bar = card(false, "豌豆射手");
        ASSERT_NE(bar, nullptr);
        std::vector<engine::Vec2> cells = firstColumn();
        ASSERT_FALSE(cells.empty());
        const auto* ui = game::Manager_UI管理器::GetManager.get();
        ASSERT_NE(ui, nullptr);
        for (int f = 0; f < 60 * 60 * 5 && !won(); ++f) {
            ASSERT_FALSE(ui->状态_失败);
            if (!cells.empty() && bar->判断_冷却完成() && ui->属性_阳光 >= bar->属性_阳光花费) {
                // A zombie's row comes first, as a player would answer it.
                auto next = cells.end() - 1;
                for (const auto& o : app->scene()->objects())
                    if (const auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed() && r->判断_阵营 == 2)
                        for (auto c = cells.begin(); c != cells.end(); ++c)
                            if (std::fabs(c->y - o->transform().position().y) < 0.9f) next = c;
                press(centreOf(bar->gameObject()));
                press(screenOf(*next));
                cells.erase(next);
                continue;
            }
            std::vector<engine::GameObject*> suns = app->scene()->findAllWithTag("阳光");
            if (!suns.empty()) queue(engine::InputEvent::Kind::PointerMove, screenOf(suns.front()->transform().position()));
            frames(1);
        }
        touch = true;
    }
};

TEST_F(PointerPlayer, WinsLevelOneAndTheRecordingReplaysTheSameWay) {
    const std::string recording = std::getenv("GREENHOLD_UPDATE_REPLAY") ? std::string(GREENHOLD_FIXTURES) + "/front_end/menu_level_win.replay" : tempFile("win.replay");
    launch([&](engine::AppOptions& o) { o.recordFile = recording; });
    frames(30);
    click("画布/菜单面板/English");
    frames(30);
    click("画布/菜单面板/开始游戏");
    frames(30);
    click("画布/关卡板/关卡1");
    ASSERT_EQ(app->scene()->name(), "战斗");
    bool hasSpawner = false;
    for (const auto& o : app->scene()->objects()) hasSpawner |= o->getComponent<game::Data_刷怪器>() != nullptr;
    if (!hasSpawner) GTEST_SKIP() << "the battle scene has no spawner yet";
    frames(30);
    playTheBattle();
    ASSERT_TRUE(won());
    frames(60);
    click("画布/胜利界面/面板/返回主菜单");
    frames(30);
    click("画布/菜单面板/开始游戏");
    ASSERT_EQ(app->scene()->name(), "选关");
    frames(30);
    const long lastFrame = app->frameNumber();
    EXPECT_FALSE(find("画布/关卡板/封面2")->activeSelf());
    EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), 2);

    // From a fresh start, the recording alone gets there too.
    app.reset();
    fs::remove(settingsFile);
    engine::RulesLog::clear();
    launch([&](engine::AppOptions& o) {
        o.replayFile = recording;
        o.frames = lastFrame;
    });
    while (app->frame()) {
    }
    EXPECT_TRUE(won());
    ASSERT_EQ(app->scene()->name(), "选关");
    EXPECT_FALSE(find("画布/关卡板/封面2")->activeSelf());
    EXPECT_TRUE(find("画布/关卡板/封面3")->activeSelf());
    EXPECT_EQ(textOf("画布/标题牌/标题"), "Choose a level");
    if (!std::getenv("GREENHOLD_UPDATE_REPLAY")) fs::remove(recording);
}

}  // namespace
}  // namespace front_end_test
