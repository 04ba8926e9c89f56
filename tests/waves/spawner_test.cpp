/*
 * Plays short battles frame by frame and checks when waves start, where zombies appear, when a
 * pause is shortened and when victory is declared. Times are compared with a tolerance of a few
 * frames, since the spawner spends single frames on changing state. Some tests write the spawner's
 * public state directly to reach a late wave without playing the earlier ones. The last test runs
 * no battle: it damages a complete timetable in one place at a time and compares the fields named
 * by checkTemplate.
 */
#include <algorithm>
#include <set>

#include "cards_ui/battle_ui_manager.h"
#include "spawner_fixture.h"

namespace waves_test {
namespace {

// The same step as the fixture's frame, so tolerances can be given in frames.
constexpr float kFrame = 1.0f / 60;

float yOf(const Data_单位主属性* r) {
    return r->transform().position().y;
}

// Follows two waves of one zombie each: 3 s countdown plus 1 s interval, then a 5 s pause, then
// another 1 s interval. After the last kill the spawner needs a frame to leave the releasing state
// and another to find the field empty, well within the 0.1 s allowed.
TEST_F(SpawnerScene, WaveTwoArrivesAfterItsPauseOnceWaveOneIsReleased) {
    settings.setInt("EnemyNum", 2);
    points({{10, 0}});
    kind(1, "甲", {1, 1}, {1, 1});
    spawner->波数_每波时间 = {5};
    const float first = until([&] { return spawned().size() == 1; });
    EXPECT_NEAR(first, 3 + 1, 2 * kFrame);  // the countdown, then the kind's interval
    EXPECT_EQ(spawner->波数, 1);
    // The zombie lives and can attack, so the pause runs its full length.
    const float second = until([&] { return spawner->波数 == 2; });
    EXPECT_NEAR(second, 5, 3 * kFrame);
    EXPECT_NEAR(until([&] { return spawned().size() == 2; }), 1, 2 * kFrame);
    killAll();
    EXPECT_LT(until([&] { return wins() == 1; }, 5), 0.1f);
}

// Kind 2 is set up before kind 1, so the order found comes from the spawner's loop over the kinds
// and not from the order of the setup.
TEST_F(SpawnerScene, KindsWithTheSameIntervalComeInOneFrameInKindOrderFromDifferentPoints) {
    settings.setInt("EnemyNum", 1);
    points({{10, 1}, {10, -3}});
    kind(2, "乙", {1}, {2});
    kind(1, "甲", {1}, {2});
    until([&] { return !spawned().empty(); });
    const auto zombies = spawned();
    ASSERT_EQ(zombies.size(), 2u);
    EXPECT_EQ(zombies[0]->gameObject().templateName(), "甲");
    EXPECT_EQ(zombies[1]->gameObject().templateName(), "乙");
    // Both points are drawn within one frame, and the second draw no longer has the first point in
    // its list.
    EXPECT_NE(yOf(zombies[0]), yOf(zombies[1]));
    for (const auto* z : zombies) {
        const engine::Vec2 p = z->transform().position();
        EXPECT_TRUE(p.x == 10 || p.x == 11) << p.x;  // the point's x plus 0 or 1
        // Spawning lowers the point by 0.3: 1 becomes 0.7 and -3 becomes -3.3.
        EXPECT_TRUE(std::fabs(p.y - 0.7f) < 1e-5f || std::fabs(p.y + 3.3f) < 1e-5f) << p.y;
    }
}

TEST_F(SpawnerScene, PointsAreDrawnWithoutRepetitionUntilAllAreUsedThenTheCycleStartsAgain) {
    // Several seeds are tried because a single one could give distinct points by chance.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Scene s("战斗", seed);
        engine::Scene::setCurrent(&s);
        // The fixture's pointers are moved to the local scene because kind writes through spawner.
        // They are valid only until the end of this pass, when the local scene goes.
        game = s.createObject("游戏管理器")->addComponent<game::Manager_游戏管理器>();
        spawner = s.createObject("刷怪器")->addComponent<Data_刷怪器>();
        // Without a countdown wave 1 begins on the first frame. Five zombies at 0.5 s intervals
        // need about 2.5 s, or 150 frames, so the limit of 600 is ample.
        spawner->波数_时间 = 0;
        settings.setInt("EnemyNum", 1);
        for (float y : {0.0f, 4.0f, 8.0f}) {
            engine::GameObject* o = s.createObject("刷怪点");
            o->transform().setPosition({10, y});
            spawner->位置_刷怪点配置.emplace_back(o);
        }
        kind(1, "甲", {5}, {0.5f});
        std::vector<float> ys;
        for (int i = 0; i < 600 && ys.size() < 5; ++i) {
            // Objects made during the step are appended to the list, so those from this index on
            // are new.
            const size_t before = s.objects().size();
            s.step(kFrame);
            for (size_t j = before; j < s.objects().size(); ++j)
                if (s.objects()[j]->getComponent<Data_单位主属性>()) ys.push_back(s.objects()[j]->transform().position().y);
        }
        ASSERT_EQ(ys.size(), 5u);
        // With three points, draws 1 to 3 must all differ. Draw 4 comes from the refilled list and
        // may repeat draw 3, so that pair is not compared.
        EXPECT_EQ(std::set<float>(ys.begin(), ys.begin() + 3).size(), 3u);
        EXPECT_NE(ys[3], ys[4]);  // the refilled list is drawn without repetition too
        // Done before the local scene is destroyed at the end of the pass.
        engine::Scene::setCurrent(&scene);
    }
}

// The pause after wave w is cut to 1 s while at most ⌊w ÷ 10⌋ zombies that
// can attack remain.
TEST_F(SpawnerScene, ThePauseIsCutOnceFewEnoughZombiesThatCanAttackRemain) {
    settings.setInt("EnemyNum", 15);
    points({{10, 0}});
    // All counts are zero, so no wave has anything left to release and only the living zombies
    // decide about the pause.
    kind(1, "甲", std::vector<int>(15, 0), std::vector<float>(15, 1));
    // Lets start read the limit of 15 before the wave number is set by hand.
    frame();
    struct Case {
        int wave, attackers, idle;
        bool cut;
    };
    // Integer division gives a threshold of 0 up to wave 9 and 1 from wave 10 to 15. One attacker
    // therefore holds the pause in wave 9 but not in wave 10, and in wave 12 it takes two.
    const Case cases[] = {
        {3, 0, 0, true},
        {3, 1, 0, false},
        {3, 0, 2, true},  // zombies that cannot attack do not hold it
        {9, 1, 0, false},
        {10, 1, 0, true},
        {12, 1, 0, true},
        {12, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << ", " << c.attackers << " attackers, " << c.idle << " idle");
        killAll();
        for (int i = 0; i < c.attackers; ++i) zombie(true);
        for (int i = 0; i < c.idle; ++i) zombie(false);
        frame();  // the new zombies start and register
        // Set after the registering frame, so whatever that frame did to the countdown does not
        // count.
        spawner->波数 = c.wave;
        spawner->状态_刷怪状态 = false;
        spawner->波数_时间 = 30;
        frame();
        // The cut comes after the frame's time is taken off, so it leaves exactly 1. An uncut
        // pause has lost one frame.
        if (c.cut)
            EXPECT_FLOAT_EQ(spawner->波数_时间, 1);
        else
            EXPECT_NEAR(spawner->波数_时间, 30 - kFrame, 1e-4f);
    }
}

// The two checks for living enemies differ: the one for the pause skips zombies that cannot
// attack, the one for victory counts every unit of faction 2.
TEST_F(SpawnerScene, AZombieThatCannotAttackHoldsOffTheVictory) {
    settings.setInt("EnemyNum", 1);
    points({{10, 0}});
    kind(1, "甲", {1}, {0.5f});
    Data_单位主属性* idle = zombie(false);
    until([&] { return !spawned().empty(); });
    for (auto* z : spawned()) scene.destroy(&z->gameObject());
    // Exactly 20 means that all 1200 frames passed without a victory.
    EXPECT_EQ(until([&] { return wins() > 0; }, 20), 20);
    scene.destroy(&idle->gameObject());
    EXPECT_LT(until([&] { return wins() > 0; }, 1), 0.1f);
}

TEST_F(SpawnerScene, GameSpeedZeroStopsTheCountdownAndTheSpawnTimers) {
    settings.setInt("EnemyNum", 1);
    points({{10, 0}});
    kind(1, "甲", {1}, {2});
    game->游戏属性_游戏速度 = 0;
    steps(600);
    EXPECT_EQ(spawner->波数, 0);
    // An exact comparison works because at speed 0 nothing at all is subtracted.
    EXPECT_EQ(spawner->波数_时间, 3);
    game->游戏属性_游戏速度 = 1;
    until([&] { return spawner->波数 == 1; });
    // One second of the 2 s interval passes, so about 1 s is left when the battle is stopped.
    steps(60);
    game->游戏属性_游戏速度 = 0;
    const float left = spawner->刷怪时间1;
    steps(600);
    EXPECT_EQ(spawner->刷怪时间1, left);
    EXPECT_TRUE(spawned().empty());
    game->游戏属性_游戏速度 = 2;  // double speed halves what is left
    EXPECT_NEAR(until([&] { return !spawned().empty(); }), left / 2, 2 * kFrame);
}

TEST_F(SpawnerScene, VictoryIsDeclaredOnceAndUnlocksOneMoreLevel) {
    settings.setInt("EnemyNum", 1);
    settings.setInt("UnlockLevel", 3);
    points({{10, 0}});
    kind(1, "甲", {2}, {0.5f});
    until([&] { return spawned().size() == 2; });
    // Gives the spawner time to finish releasing and to run its victory check repeatedly while
    // both zombies live.
    steps(30);
    EXPECT_EQ(wins(), 0);  // the last wave is out, but its zombies live
    killAll();
    until([&] { return wins() > 0; }, 5);
    // Another 5 s on an empty field, during which a second victory would show up in the counts
    // below.
    steps(300);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(settings.getInt("UnlockLevel"), 4);
    EXPECT_TRUE(winPanel->activeSelf());
    EXPECT_EQ(ads.count(engine::AdOccasion::EndOfBattle), 1);
    EXPECT_FALSE(spawner->a);
}

TEST_F(SpawnerScene, ABattleLostWhenItsLastZombieLeftIsNotWonAfterwards) {
    settings.setInt("EnemyNum", 1);
    settings.setInt("UnlockLevel", 3);
    // The battle UI manager holds the defeat; its own frame is not run here.
    auto* ui = scene.createObject("UI管理器")->addComponent<game::Manager_UI管理器>();
    // Disabled, so that the flag set below is the only thing this manager contributes. The spawner
    // still finds it.
    ui->setEnabled(false);
    points({{10, 0}});
    kind(1, "甲", {1}, {0.5f});
    until([&] { return spawned().size() == 1; });
    steps(30);
    // The zombie crossed the defeat boundary and was destroyed in the same step.
    ui->状态_失败 = true;
    killAll();
    steps(300);
    EXPECT_EQ(wins(), 0);
    EXPECT_EQ(settings.getInt("UnlockLevel"), 3);
    EXPECT_FALSE(winPanel->activeSelf());
    EXPECT_EQ(ads.count(engine::AdOccasion::EndOfBattle), 0);
}

TEST_F(SpawnerScene, NoWaveCountReleasesNothingAndNoPointsRemovesTheSpawner) {
    points({{10, 0}});
    kind(1, "甲", {1}, {0.5f});
    // -1 leaves EnemyNum unset, so start falls back to 0, while 0 stores that value. The last pass
    // only stores 1 and leaves the loop.
    for (int stored : {-1, 0, 1}) {
        if (stored >= 0) settings.setInt("EnemyNum", stored);
        if (stored == 1) break;
        // Called by hand to read the setting again.
        spawner->start();
        steps(600);
        EXPECT_EQ(spawner->波数, 0) << stored;
        EXPECT_EQ(spawner->波数_时间, 3) << stored;
        EXPECT_TRUE(spawned().empty());
        EXPECT_EQ(wins(), 0);
    }
    // The empty list is tested before the wave count, so the spawner goes whatever the limit is.
    spawner->位置_刷怪点配置.clear();
    engine::ObjectRef object(&spawner->gameObject());
    frame();
    EXPECT_FALSE(object);  // destroyed (and freed: only the handle may be asked)
}

TEST_F(SpawnerScene, AStoredWaveCountAboveFifteenPlaysFifteen) {
    settings.setInt("EnemyNum", 40);
    points({{10, 0}});
    frame();
    EXPECT_EQ(spawner->波数_上限, 15);
}

// Timetables are judged when the data loads, so a bad one never reaches a battle.
TEST_F(SpawnerScene, ShortListsAndCountsWithoutATemplateAreRefusedNamingTheList) {
    // The baseline that every case starts from: 15 counts, 15 intervals and 14 pauses, as nothing
    // follows the last wave.
    const std::vector<int> fifteen(15, 1);
    const std::vector<float> intervals(15, 2);
    struct Case {
        const char* what;
        std::function<void(Data_刷怪器&)> setup;
        std::vector<std::string> fields;  // fields named by the problems; empty: accepted
    };
    // Each case makes one change. Slot 4 has no template, so its three-entry list is not reported
    // as short, only its count of 2 as impossible to spawn. A list of marks may be empty, but once
    // it has entries it needs all 15.
    const Case cases[] = {
        {"complete", [&](Data_刷怪器&) {}, {}},
        {"counts short", [&](Data_刷怪器& s) { s.数量1.resize(14); }, {"数量1"}},
        {"intervals short", [&](Data_刷怪器& s) { set(&s, "刷怪时间_敌人1", nlohmann::json(std::vector<float>(3, 2))); }, {"刷怪时间_敌人1"}},
        {"pauses short", [&](Data_刷怪器& s) { s.波数_每波时间.resize(13); }, {"波数_每波时间"}},
        {"counts, no template", [&](Data_刷怪器& s) { s.数量(4) = {0, 0, 2}; }, {"物体_敌人4"}},
        {"empty slot", [&](Data_刷怪器& s) { s.数量(4) = std::vector<int>(15, 0); }, {}},
        {"negative count", [&](Data_刷怪器& s) { s.数量1[2] = -1; }, {"数量1"}},
        {"short marks", [&](Data_刷怪器& s) { s.时间点_最后一波 = {false, true}; }, {"时间点_最后一波"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data_刷怪器* s = scene.createObject("刷怪器")->addComponent<Data_刷怪器>();
        kind(1, "甲", {}, {});
        set(s, "物体_敌人1", "甲");
        s->数量1 = fifteen;
        set(s, "刷怪时间_敌人1", nlohmann::json(intervals));
        s->波数_每波时间 = std::vector<float>(14, 20);
        c.setup(*s);
        std::vector<engine::TemplateProblem> problems;
        s->checkTemplate(problems);
        std::vector<std::string> fields;
        for (const auto& p : problems) fields.push_back(p.field);
        // Comparing the whole list also catches extra problems, not just a missing one.
        EXPECT_EQ(fields, c.fields);
    }
}

}  // namespace
}  // namespace waves_test
