#include <gtest/gtest.h>

#include "tests/core/probe.h"

using engine::Scene;
using test::Probe;

namespace {
constexpr float kFrame = 1.0f / 60;

int ticksAfter(Scene& scene, Probe* p, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) scene.step(dt);
    return p->ticks;
}
}  // namespace

TEST(Schedule, FirstDelayThenPeriodOnScaledTime) {
    struct Case {
        float first, period, timeScale;
        int frames;
        int expected;
    };
    // 60 frames of 1/60 s = 1 s of real time.
    Case cases[] = {
        {0.5f, 0.25f, 1, 60, 3},    // 0.5, 0.75, 1.0
        {0.0f, 1.0f, 1, 60, 2},     // at the first frame and at 1.0 s
        {0.5f, 0.25f, 2, 60, 7},    // 2 s of scaled time: 0.5 .. 2.0
        {0.5f, 0.25f, 0, 600, 0},   // time scale 0 stops schedules
        {0.0f, 0.001f, 1, 60, 60},  // shorter than a frame: once per frame
    };
    for (const Case& c : cases) {
        Scene scene("s", 1);
        Probe* p = test::addProbe(scene.createObject("o"), "p");
        scene.time().timeScale = c.timeScale;
        scene.invokeRepeating(*p, "tick", c.first, c.period);
        EXPECT_EQ(ticksAfter(scene, p, c.frames), c.expected) << c.first << " " << c.period << " x" << c.timeScale;
    }
}

TEST(Schedule, StallsDoNotReplayMissedRuns) {
    Scene scene("s", 1);
    Probe* p = test::addProbe(scene.createObject("o"), "p");
    scene.time().maximumDeltaTime = 10;
    scene.invokeRepeating(*p, "tick", 0.125f, 0.125f);
    scene.step(1.0f);  // one long frame: runs once, next due moves past now (1.125)
    EXPECT_EQ(p->ticks, 1);
    scene.step(0.05f);
    EXPECT_EQ(p->ticks, 1);
    scene.step(0.1f);
    EXPECT_EQ(p->ticks, 2);
}

TEST(Schedule, CancelledOrDestroyedTargetsStopRunning) {
    Scene scene("s", 1);
    Probe* a = test::addProbe(scene.createObject("a"), "a");
    Probe* b = test::addProbe(scene.createObject("b"), "b");
    scene.invokeRepeating(*a, "tick", 0, 0.1f);
    scene.invokeRepeating(*b, "tick", 0, 0.1f);
    scene.step(kFrame);
    scene.cancelInvoke(*a, "tick");
    EXPECT_FALSE(scene.isInvoking(*a));
    scene.destroy(&b->gameObject());
    scene.step(kFrame);
    for (int i = 0; i < 30; ++i) scene.step(kFrame);
    EXPECT_EQ(a->ticks, 1);
}
