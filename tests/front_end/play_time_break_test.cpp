// The play-time break: at TargetTime seconds of play the whole game freezes
// and the panel shows; OK resumes and the next break is a full interval later.

#include "front_end/play_time_break.h"
#include "front_end_fixture.h"
#include "platform/core/field_codec.h"
#include "platform/data/template.h"
#include "platform/ui/button.h"

namespace front_end_test {

// Counts physics steps, to see the game stand still.
class StepCounter : public engine::Component {
    ENGINE_COMPONENT(StepCounter, engine::Component)
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

namespace {

using game::TimeGame;

class PlayTimeBreak : public FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        scene = std::make_unique<engine::Scene>("战斗", 1);
        engine::Scene::setCurrent(scene.get());
        counter = scene->createObject("计步")->addComponent<StepCounter>();
        engine::GameObject* panel = engine::instantiate("休息面板", {0, 0});
        ASSERT_NE(panel, nullptr);
        breaker = panel->getComponent<TimeGame>();
        ASSERT_NE(breaker, nullptr);
        ASSERT_TRUE(breaker->Puse);
        breaker->TargetTime = 300;
    }
    // Runs frames of 1/60 s until scaled time reaches t (or the game froze).
    void playUntil(double t) {
        while (scene->time().time + 1e-6 < t && scene->time().timeScale > 0) frame();
    }
    bool panelShown() const { return breaker->Puse->activeSelf(); }
    StepCounter* counter = nullptr;
    TimeGame* breaker = nullptr;
};

TEST_F(PlayTimeBreak, FreezesEverythingAtTheIntervalAndOkResumesForAFullInterval) {
    playUntil(299.9);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(ads.count(engine::AdOccasion::PlayTimeBreak), 0);

    playUntil(301);
    ASSERT_FLOAT_EQ(scene->time().timeScale, 0);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(ads.count(engine::AdOccasion::PlayTimeBreak), 1);
    const double frozenAt = scene->time().time;
    EXPECT_NEAR(frozenAt, 300, 0.05);

    // A minute of real frames: scaled time and physics stand still.
    const int steps = counter->steps;
    frames(3600);
    EXPECT_EQ(scene->time().time, frozenAt);
    EXPECT_EQ(counter->steps, steps);
    EXPECT_EQ(ads.count(engine::AdOccasion::PlayTimeBreak), 1);

    // OK, pressed on the panel.
    click("休息面板/面板/框/继续");
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
    EXPECT_FALSE(panelShown());

    playUntil(frozenAt + 299.9);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
    EXPECT_GT(counter->steps, steps);
    playUntil(frozenAt + 301);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 0);
    EXPECT_NEAR(scene->time().time, frozenAt + 300, 0.05);
    EXPECT_EQ(ads.count(engine::AdOccasion::PlayTimeBreak), 2);
}

TEST_F(PlayTimeBreak, AnIntervalOfZeroOrLessIsRefusedAndNeverFreezes) {
    for (float interval : {0.0f, -30.0f}) {
        SCOPED_TRACE(interval);
        breaker->TargetTime = interval;
        std::vector<engine::TemplateProblem> problems;
        breaker->checkTemplate(problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].field, "TargetTime");
        // Made in code all the same: no break, the game runs on.
        frames(120);
        EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
        EXPECT_FALSE(panelShown());
    }
    breaker->TargetTime = 600;
    std::vector<engine::TemplateProblem> none;
    breaker->checkTemplate(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace front_end_test
