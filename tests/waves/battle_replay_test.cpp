// Level 1 played through the real main loop from a recorded pointer script:
// choose the pea shooter, start, collect falling sun by moving the pointer
// over it, plant through the card and the cells, and win; and the same with
// the zombie's row left open, lost. Each ends in a screenshot.
//
// The scripts are recorded by a scripted player (below) on the game's own
// data; after a change to the battle's data, record them again on purpose:
// GREENHOLD_UPDATE_REPLAY=1. That also rewrites the expected purse and
// plant count next to each script.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/input/replay_script.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/ui/widget.h"
#include "sim/defender.h"
#include "waves/spawner.h"

namespace waves_test {
namespace {

namespace fs = std::filesystem;
using game::Manager_UI管理器;

bool won() {
    for (const std::string& l : engine::RulesLog::lines())
        if (l == "Win") return true;
    return false;
}
bool lost() {
    const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
    return ui && ui->状态_失败;
}

int plantsAlive(const engine::Scene& scene) {
    int n = 0;
    for (const auto& o : scene.objects())
        if (const auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed() && r->判断_阵营 == 1) ++n;
    return n;
}

// A player at the pointer: between plantings it rests the pointer on the
// oldest sun it can reach; when the pea shooter card is ready and paid for it
// clicks the card and taps the next cell of its list.
class ScriptedHand {
public:
    // leaveZombieRowOpen: plant only once the first zombie shows, and never in its row.
    ScriptedHand(engine::Application& app, bool leaveZombieRowOpen)
        : app_(app), leaveOpen_(leaveZombieRowOpen) {}

    // Queues this frame's events; true once the battle is over and settled.
    bool step() {
        engine::Scene& s = *app_.scene();
        const long f = app_.frameNumber() + 1;
        if (f == 10) click(widgetCentre("画布/选卡界面/选卡面板/选择卡牌框/豌豆射手"));
        if (f == 20) click(widgetCentre("画布/选卡界面/选卡面板/开始战斗"));
        if (f < 30) return false;
        if (won() || lost()) {
            if (!endFrame_) endFrame_ = f + 150;  // the panel, its sound, the advert tip
            return f >= *endFrame_;
        }
        if (phase_ > 0) return advancePlanting(), false;
        const game::Data_UI_卡牌* card = slot();
        const Manager_UI管理器* ui = Manager_UI管理器::GetManager.get();
        if (card && ui && card->判断_冷却完成() && ui->属性_阳光 >= card->属性_阳光花费)
            if (std::optional<std::string> cell = nextCell(s)) {
                target_ = *cell;
                phase_ = 1;
                return advancePlanting(), false;
            }
        if (std::optional<engine::Vec2> sun = reachableSun(s); sun && (!resting_ || engine::distance(*resting_, *sun) > 0.3f)) {
            resting_ = *sun;
            queue(engine::InputEvent::Kind::PointerMove, toScreen(*sun));
        }
        return false;
    }

private:
    void queue(engine::InputEvent::Kind k, engine::Vec2 at) { app_.frontend()->input().queue({k, at, false, {}}); }
    void click(engine::Vec2 at) {
        queue(engine::InputEvent::Kind::PointerMove, at);
        queue(engine::InputEvent::Kind::PointerDown, at);
        queue(engine::InputEvent::Kind::PointerUp, at);
    }
    engine::Vec2 widgetCentre(const std::string& path) const {
        engine::GameObject* o = app_.scene()->find(path);
        EXPECT_TRUE(o) << path;
        return o ? o->getComponent<engine::Widget>()->canvasRect().center() : engine::Vec2{};
    }
    engine::Vec2 toScreen(engine::Vec2 world) const { return engine::Camera::mainIn(*app_.scene())->worldToScreen(world); }
    game::Data_UI_卡牌* slot() const {
        engine::GameObject* o = app_.scene()->find("画布/卡牌栏/携带卡牌框/卡槽1");
        return o ? o->getComponent<game::Data_UI_卡牌>() : nullptr;
    }
    // Card click, then press and release on the cell: three frames.
    void advancePlanting() {
        if (phase_ == 1) {
            click(widgetCentre("画布/卡牌栏/携带卡牌框/卡槽1"));
        } else {
            const engine::GameObject* cell = app_.scene()->find(target_);
            const engine::Vec2 at = toScreen(cell->getComponent<engine::BoxVolume>()->worldCenter());
            if (phase_ == 2) {
                queue(engine::InputEvent::Kind::PointerMove, at);
                queue(engine::InputEvent::Kind::PointerDown, at);
            } else {
                queue(engine::InputEvent::Kind::PointerUp, at);
                planted_.push_back(target_);
            }
        }
        resting_.reset();
        phase_ = phase_ == 3 ? 0 : phase_ + 1;
    }
    // Column by column from the defeat boundary, each column row by row; the
    // winning hand first answers a zombie in a row it has not planted yet.
    std::optional<std::string> nextCell(engine::Scene& s) {
        const auto cellName = [](int row, int column) { return "地图格子/格子" + std::to_string(row) + "_" + std::to_string(column); };
        const auto planted = [&](const std::string& name) { return std::find(planted_.begin(), planted_.end(), name) != planted_.end(); };
        if (!leaveOpen_)
            for (const auto& o : s.objects())
                if (const auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed() && r->判断_阵营 == 2 && r->判断_行 > 0) {
                    bool guarded = false;
                    for (int column = 1; column <= 9; ++column) guarded |= planted(cellName(r->判断_行, column));
                    if (!guarded) return cellName(r->判断_行, 1);
                }
        int openRow = 0;
        if (leaveOpen_) {
            for (const auto& o : s.objects())
                if (const auto* r = o->getComponent<game::Data_单位主属性>(); r && !o->destroyed() && r->判断_阵营 == 2 && r->判断_行 > 0) openRow = r->判断_行;
            if (openRow == 0) return std::nullopt;
        }
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 5; ++row) {
                if (row == openRow) continue;
                const std::string name = cellName(row, column);
                if (!planted(name)) return name;
            }
        return std::nullopt;
    }
    // The defender's own reach: the oldest pickup on the screen and not
    // behind a widget.
    std::optional<engine::Vec2> reachableSun(engine::Scene& s) const { return game::ScriptedDefender({}).pointerTarget(s); }

    engine::Application& app_;
    bool leaveOpen_;
    int phase_ = 0;
    std::string target_;
    std::vector<std::string> planted_;
    std::optional<engine::Vec2> resting_;
    std::optional<long> endFrame_;
};

class BattleReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::log::setQuiet(true);
        engine::registerEngineTypes();
        game::registerClasses();
    }
    void SetUp() override { engine::RulesLog::clear(); }

    engine::AppOptions options(const std::string& name) {
        dir = fs::temp_directory_path() / ("greenhold_battle_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::AppOptions o;
        o.headless = true;
        o.scene = "战斗";
        o.seed = 1;
        o.settingsFile = (dir / (name + ".settings.json")).string();
        // Level 1, as the level select leaves it on a fresh install.
        std::ofstream(o.settingsFile) << R"({"int": {"EnemyNum": 1, "UnlockLevel": 1}})";
        return o;
    }
    std::string fixture(const std::string& name) const { return std::string(GREENHOLD_FIXTURES) + "/waves/" + name; }

    // Records the script with the scripted hand (only when asked to).
    void record(const std::string& name, bool leaveRowOpen) {
        if (!std::getenv("GREENHOLD_UPDATE_REPLAY")) return;
        engine::AppOptions o = options(name + ".record");
        o.recordFile = fixture(name + ".replay");
        long frames = 0;
        nlohmann::json expect;
        {
            engine::Application app(o);
            ASSERT_EQ(app.start(), 0);
            ScriptedHand hand(app, leaveRowOpen);
            while (!hand.step() && frames < 60 * 60 * 5) {
                ASSERT_TRUE(app.frame());
                ++frames;
            }
            // A last event marks where the script ends, for the screenshot.
            app.frontend()->input().queue({engine::InputEvent::Kind::PointerMove, {1000, 500}, false, {}});
            ASSERT_TRUE(app.frame());
            expect = {{"won", won()}, {"lost", lost()}, {"purse", Manager_UI管理器::GetManager->属性_阳光}, {"plants", plantsAlive(*app.scene())}, {"frame", app.frameNumber()}};
        }
        std::ofstream(fixture(name + ".expect.json")) << expect.dump(2) << "\n";
        engine::RulesLog::clear();
    }

    // Plays the script through the real loop; checks the outcome, purse,
    // plants, "UnlockLevel" and that the screenshot shows the end panel.
    void play(const std::string& name, bool expectWin) {
        std::ifstream in(fixture(name + ".expect.json"));
        ASSERT_TRUE(in) << "no " << name << ".expect.json: record with GREENHOLD_UPDATE_REPLAY=1";
        const nlohmann::json expect = nlohmann::json::parse(in);
        engine::ReplayScript script;
        std::vector<std::string> errors;
        ASSERT_TRUE(script.load(fixture(name + ".replay"), errors));
        engine::AppOptions o = options(name);
        o.replayFile = fixture(name + ".replay");
        o.screenshotFile = (dir / (name + ".png")).string();
        o.screenshotFrame = script.lastFrame();
        o.frames = script.lastFrame();
        fs::remove(o.screenshotFile);
        {
            engine::Application app(o);
            ASSERT_EQ(app.start(), 0);
            while (app.frame()) {
            }
            ASSERT_EQ(app.frameNumber(), expect["frame"].get<long>());
            EXPECT_EQ(won(), expectWin);
            EXPECT_EQ(lost(), !expectWin);
            EXPECT_EQ(Manager_UI管理器::GetManager->属性_阳光, expect["purse"].get<int>());
            EXPECT_EQ(plantsAlive(*app.scene()), expect["plants"].get<int>());
            // Sun was really collected: the purse holds more than the start
            // once the plants are paid back.
            EXPECT_GT(expect["purse"].get<int>() + 100 * expect["plants"].get<int>(), 150);
            EXPECT_EQ(engine::settings().getInt("UnlockLevel", 0), expectWin ? 2 : 1);
            EXPECT_TRUE(app.scene()->find(expectWin ? "画布/胜利界面" : "画布/失败界面")->activeInHierarchy());
        }
        // The end panel's cream paper fills the middle of the picture.
        SDL_Surface* raw = IMG_Load(o.screenshotFile.c_str());
        ASSERT_NE(raw, nullptr) << o.screenshotFile;
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        const auto* px = static_cast<const Uint8*>(shot->pixels) + (shot->h * 52 / 100) * shot->pitch + (shot->w * 4 / 10) * 4;
        EXPECT_GT(px[0], 200);
        EXPECT_GT(px[1], 180);
        EXPECT_GT(px[2], 140);
        SDL_FreeSurface(shot);
    }

    fs::path dir;
};

TEST_F(BattleReplay, LevelOneWonByCollectingSunAndPlantingEveryRow) {
    record("win_level1", false);
    play("win_level1", true);
}

TEST_F(BattleReplay, LevelOneLostThroughTheRowLeftOpen) {
    record("lose_level1", true);
    play("lose_level1", false);
}

}  // namespace
}  // namespace waves_test
