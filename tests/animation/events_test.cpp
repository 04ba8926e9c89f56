// Frame events: order, nothing skipped at any speed or frame rate, loop wraps,
// repeats and completion, listeners changing things while they are called.

#include "platform/core/field_codec.h"
#include "tests/animation/skeleton_fixture.h"

using test::SkeletonTest;

namespace {

// Q1 and Q1B share the time 0.25, so their listed order decides, and END at 1 meets START at 0 at
// each wrap of walk. A change to walk must be copied into walkEventsUntil, which has its own table
// of these times.
const char* kEvents = R"([
  {"name": "walk", "duration": 1, "loop": true,
   "events": [{"time": 0, "name": "START"}, {"time": 0.1, "name": "STEP"}, {"time": 0.25, "name": "Q1"}, {"time": 0.25, "name": "Q1B"},
              {"time": 0.5, "name": "HALF"}, {"time": 0.75, "name": "Q3"}, {"time": 1, "name": "END"}]},
  {"name": "shot", "duration": 0.5, "repeat": 2, "events": [{"time": 0, "name": "S"}, {"time": 0.3, "name": "FIRE"}, {"time": 0.5, "name": "E"}]},
  {"name": "over", "duration": 0.4, "events": [{"time": 0.12, "name": "OVER"}]},
  {"name": "death", "duration": 1, "events": [{"time": 0.2, "name": "DEATH"}, {"time": 0.3, "name": "AFTER"}]},
  {"name": "ender", "duration": 0.5, "events": [{"time": 0.5, "name": "动画结束", "type": "message"}]}
])";

// Everything "walk" says up to animation time t, in order.
std::vector<std::string> walkEventsUntil(double t) {
    const std::pair<double, const char*> clip[] = {{0, "START"}, {0.1, "STEP"}, {0.25, "Q1"}, {0.25, "Q1B"}, {0.5, "HALF"}, {0.75, "Q3"}, {1, "END"}};
    std::vector<std::string> out;
    // Pass k of the one-second clip begins at time k. For t = 3.6, passes 0 to 2 add seven names
    // each and pass 3 stops at HALF (3.5), since Q3 would be at 3.75: 26 entries. END of one pass
    // goes in before START of the next, though both fall on the same instant.
    for (int k = 0; k <= t; ++k)
        for (auto& [at, name] : clip)
            if (k + at <= t) out.push_back(std::string(name) + "@walk");
    return out;
}

TEST_F(SkeletonTest, EventsAtStartEndAndWrapsComeInTimeOrderAtEveryFrameRateAndSpeed) {
    // Every case covers frames * timeScale / fps = 3.6 s, for example 54 * 4 / 60; the last does
    // it in one call that crosses three wraps. 3.6 lies clear of HALF at 3.5 and Q3 at 3.75, so
    // small rounding errors in the summed steps do not tip an event in or out.
    struct Case {
        float fps, timeScale;
        int frames;
    } cases[] = {{60, 1, 216}, {60, 4, 54}, {10, 1, 36}, {10, 4, 9}, {1.0f / 3.6f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("fps " + std::to_string(c.fps) + ", time scale " + std::to_string(c.timeScale));
        heard.clear();
        build(kEvents);
        anim->timeScale = c.timeScale;
        anim->play(0, "walk");
        frames(c.frames, 1.0f / c.fps);  // 3.6 s of animation: END and START at each wrap
        EXPECT_EQ(heard, walkEventsUntil(3.6));
    }
}

TEST_F(SkeletonTest, EventsOfSeveralLayersInOneFrameInterleaveByTime) {
    build(kEvents);
    anim->play(0, "walk");
    anim->play(1, "over");
    // Layer 1's OVER at 0.12 has to land between layer 0's 0.1 and 0.25. Playing out one layer
    // before the other would put it first or last.
    anim->animate(0.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"START@walk", "STEP@walk", "OVER@over", "Q1@walk", "Q1B@walk"}));
}

TEST_F(SkeletonTest, RepeatCountPlaysTheClipThatOftenThenCompletesOnceAndHolds) {
    build(kEvents);
    std::vector<std::string> completed;
    anim->addCompleteListener([&](int layer, const std::string& a) { completed.push_back(std::to_string(layer) + ":" + a); });
    anim->play(0, "shot");
    // 0.9 s in is 0.4 into the second pass: FIRE has come again at 0.8, while E is not due before
    // 1.0.
    frames(3, 0.3f);
    EXPECT_FALSE(anim->isComplete(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"S@shot", "FIRE@shot", "E@shot", "S@shot", "FIRE@shot"}));
    // Now 2.1 s in all, well past the end at 2 * 0.5. Just one E is added, and the time stays at
    // the clip's duration instead of wrapping to 0.
    frames(4, 0.3f);
    EXPECT_TRUE(anim->isComplete(0));
    EXPECT_EQ(anim->currentTime(0), 0.5f);
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard.back(), "E@shot");
    EXPECT_EQ(completed, (std::vector<std::string>{"0:shot"}));
    EXPECT_EQ(anim->currentAnimation(0), "shot");
    // A loop never completes.
    anim->play(0, "walk");
    frames(10, 0.5f);
    EXPECT_FALSE(anim->isComplete(0));
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(SkeletonTest, ZeroTimeScaleFreezesAndTheFirstFrameStillHearsTimeZero) {
    build(kEvents);
    anim->timeScale = 0;
    anim->play(0, "walk");
    frames(5, 0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"START@walk"}));
    EXPECT_EQ(anim->currentTime(0), 0);
    anim->timeScale = -2;  // no reverse play
    frames(5, 0.1f);
    EXPECT_EQ(heard.size(), 1u);
    anim->timeScale = 1;
    anim->animate(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"START@walk", "STEP@walk"}));
}

TEST_F(SkeletonTest, ListenersMayLeaveOrJoinWhileCalledAndADestroyedObjectHearsNoMore) {
    build(kEvents);
    std::vector<std::string> second;
    engine::SkeletonAnimation::ListenerId id = 0;
    id = anim->addEventListener([&](const std::string& e, const std::string&) {
        second.push_back(e);
        if (e == "STEP") {
            anim->removeListener(id);
            anim->addEventListener([&](const std::string& e2, const std::string&) { second.push_back("late:" + e2); });
        }
    });
    anim->play(0, "walk");
    // This frame passes Q1 and Q1B after STEP, but neither listener records them: the old one has
    // left and the new one hears events from the next frame on, which runs from 0.3 to 0.6 and
    // brings HALF.
    anim->animate(0.3f);
    anim->animate(0.3f);
    EXPECT_EQ(second, (std::vector<std::string>{"START", "STEP", "late:HALF"}));

    heard.clear();
    anim->addEventListener([&](const std::string& e, const std::string&) {
        // AFTER at 0.3 falls within the same 0.5 s step, so sending has to stop in the middle of a
        // frame's events once the object is destroyed.
        if (e == "DEATH") scene.destroy(object);
    });
    anim->play(0, "death");
    anim->animate(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"DEATH@death"}));
}

// Receives the message an animation sends when it ends.
class Ender : public engine::Component {
    ENGINE_COMPONENT(Ender, engine::Component)
public:
    // The registered name has to equal the event's name in the ender clip, since that is how the
    // message finds the method.
    static void describe(engine::ClassBuilder<Ender>& c) { c.method("动画结束", &Ender::ended); }
    int calls = 0;
    void ended() { ++calls; }
};

TEST_F(SkeletonTest, MessageEventsCallTheNamedMethodOnTheObjectNotTheListeners) {
    build(kEvents);
    Ender* ender = object->addComponent<Ender>();
    anim->play(0, "ender");
    anim->animate(0.4f);
    EXPECT_EQ(ender->calls, 0);
    anim->animate(0.4f);
    EXPECT_EQ(ender->calls, 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SkeletonTest, ScenesAdvanceSkeletonsWithScaledFrameTimeAfterUpdates) {
    build(kEvents);
    anim->timeScale = 2;
    anim->play(0, "walk");
    scene.time().timeScale = 0.5f;
    // Each step moves the clip by 0.1 * 0.5 * 2 = 0.1 s, so three steps reach 0.3 and pass Q1 at
    // 0.25.
    for (int i = 0; i < 3; ++i) scene.step(0.1f);
    EXPECT_NEAR(anim->currentTime(0), 0.3f, 1e-5);
    EXPECT_EQ(heard, (std::vector<std::string>{"START@walk", "STEP@walk", "Q1@walk", "Q1B@walk"}));
}

}  // namespace
