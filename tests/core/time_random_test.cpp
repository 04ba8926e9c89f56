/*
 * Checks how many physics steps a scene runs for a given amount of time, and the limits and
 * repeatability of the random numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "tests/core/probe.h"

using engine::Random;
using engine::Scene;

TEST(Time, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 60 frames make 1 s, and a physics step takes 0.02 s: 50 steps at scale 1, 100 at 2, 25 at
    // 0.5.
    Case cases[] = {{1, 60, 50}, {2, 60, 100}, {0, 60, 0}, {0.5f, 60, 25}};
    for (const Case& c : cases) {
        Scene scene("s", 1);
        test::calls().clear();
        test::addProbe(scene.createObject("o"), "p");
        scene.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) scene.step(1.0f / 60);
        int steps = 0;
        for (auto& call : test::calls())
            if (call == "p.fixed") ++steps;
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.timeScale;
    }
}

// The 5 s frame is cut to 0.1 s, which leaves 0.1 / 0.02 = 5 steps.
TEST(Time, StallIsClampedToAFewPhysicsSteps) {
    Scene scene("s", 1);
    test::calls().clear();
    test::addProbe(scene.createObject("o"), "p");
    scene.step(5.0f);
    int steps = 0;
    for (auto& call : test::calls())
        if (call == "p.fixed") ++steps;
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, 0.1f);
}

TEST(RandomRanges, FloatIncludesBothEndsIntExcludesUpper) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomRanges, SameSeedSameSequenceOnEveryLibrary) {
    // Fixed by the standard's mt19937 and our own range functions.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    Random c(42);
    // Pins the raw output too, since two equal generators would still agree after a change of
    // algorithm.
    EXPECT_EQ(c.next(), 1608637542u);
}
