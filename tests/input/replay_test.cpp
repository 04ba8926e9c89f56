/*
 * Checks that scripted input is read, played back and recorded faithfully. A script is a header
 * line followed by one JSON object per event, each tied to a frame number. The parsing tests cover
 * accepted lines and the error text for bad ones. The playback tests hand a script to an
 * InputSystem, which applies the events as beginFrame reaches their numbers. The recording test
 * joins both ends: live SDL events go through a recorder to a file, and that file must give the
 * same state in every frame.
 */
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/replay_script.h"
#include "tests/data/temp_dir.h"
#include "tests/input/sdl_events.h"

using engine::InputSystem;
using engine::Pointer;
using engine::ReplayScript;
using engine::Vec2;

namespace {

const char* kHeader = "{\"replay\": 1, \"screen\": [1280, 720]}\n";

// A copy of the pointer's state in one frame. The defaulted comparison is exact for the floats
// too, so a position that is off by the smallest step fails.
struct Frame {
    Vec2 position;
    bool exists, down, pressed, released;
    bool operator==(const Frame&) const = default;
};
// Copies the values out, because the pointer changes with the next beginFrame and a kept reference
// would show the latest frame.
Frame snapshot(const Pointer& p) {
    return {p.position, p.exists, p.down, p.pressedThisFrame, p.releasedThisFrame};
}

TEST(ReplayParse, ReadsEveryKindOfEvent) {
    ReplayScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(s.parse(std::string(kHeader) +
                            "# a comment, then an empty line\n\n"
                            "{\"frame\": 2, \"type\": \"move\", \"x\": 10.5, \"y\": 20}\n"
                            "{\"frame\": 2, \"type\": \"down\", \"x\": 10.5, \"y\": 20, \"touch\": true}\r\n"
                            "{\"frame\": 5, \"type\": \"text\", \"text\": \"七\"}\n"
                            "{\"frame\": 9, \"type\": \"focus-lost\"}\n",
                        "r.jsonl", errors))
        << errors[0];
    // The comment and the empty line after it add no entry, and the line ending in \r\n is read
    // like the others.
    ASSERT_EQ(s.entries().size(), 4u);
    // Entries keep the order of the file even within one frame: the move and the down both belong
    // to frame 2, and the move stays first.
    EXPECT_EQ(s.entries()[1].event.kind, engine::InputEvent::Kind::PointerDown);
    EXPECT_TRUE(s.entries()[1].event.touch);
    EXPECT_EQ(s.entries()[0].event.position, Vec2(10.5f, 20));
    EXPECT_EQ(s.entries()[2].event.text, "七");
    EXPECT_EQ(s.lastFrame(), 9);
}

TEST(ReplayParse, ErrorsNameTheLineAndTheField) {
    struct Case {
        const char* body;  // after the header, which is line 1
        const char* expected;
    };
    const Case cases[] = {
        {"{\"frame\": 1, \"type\": \"down\", \"x\": \"ten\", \"y\": 5}", "line 2: field 'x': expected a number, got a string"},
        {"{\"type\": \"back\"}", "line 2: field 'frame': missing"},
        {"{\"frame\": -3, \"type\": \"back\"}", "line 2: field 'frame': expected a frame number of 0 or more"},
        {"{\"frame\": 1.5, \"type\": \"back\"}", "line 2: field 'frame'"},
        {"{\"frame\": 4, \"type\": \"back\"}\n{\"frame\": 3, \"type\": \"back\"}", "line 3: field 'frame': frame 3 comes after frame 4"},
        {"{\"frame\": 1, \"type\": \"tap\"}", "line 2: field 'type': 'tap' is not one of"},
        {"{\"frame\": 1, \"type\": \"back\", \"x\": 3}", "line 2: field 'x': unknown field for type back"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 3}", "line 2: field 'y': missing"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 99999, \"y\": 3}", "line 2: field 'x': 99999 is outside"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 3, \"touch\": 1}", "line 2: field 'touch': expected true or false"},
        {"{\"frame\": 1, \"type\": \"text\"}", "line 2: field 'text': missing"},
        {"{\"frame\": 1, \"type\": ", "line 2: not valid JSON at column"},
        {"[1]", "line 2: expected a JSON object"},
    };
    for (const Case& c : cases) {
        ReplayScript s;
        std::vector<std::string> errors;
        EXPECT_FALSE(s.parse(std::string(kHeader) + c.body + "\n", "r.jsonl", errors)) << c.body;
        ASSERT_FALSE(errors.empty()) << c.body;
        // Looks for the expected text inside the message, so an entry may give just its beginning.
        // For 99999 the check stops at "is outside" and leaves the wording of the limits free.
        EXPECT_NE(errors[0].find(std::string("r.jsonl: ") + c.expected), std::string::npos) << c.body << "\n got: " << errors[0];
        EXPECT_TRUE(s.entries().empty());  // nothing half-loaded
    }
}

TEST(ReplayParse, TheHeaderIsRequired) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first line is read as the header whatever it holds, so a script that starts with an
    // event is told that 'replay' is missing.
    const Case cases[] = {
        {"", "the file is empty"},
        {"{\"frame\": 1, \"type\": \"back\"}\n", "line 1: field 'replay': missing"},
        {"{\"replay\": 2}\n", "line 1: field 'replay': this game reads version 1"},
        {"{\"replay\": 1, \"screen\": [1920, 1080]}\n", "line 1: field 'screen'"},
    };
    for (const Case& c : cases) {
        ReplayScript s;
        std::vector<std::string> errors;
        EXPECT_FALSE(s.parse(c.text, "r.jsonl", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(ReplayScript().load("/no/such/dir/replay.jsonl", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos);
}

TEST(ReplayPlayback, TheScriptDrivesThePointerFrameByFrameAndLiveInputIsIgnored) {
    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(script.parse(std::string(kHeader) +
                                 "{\"frame\": 3, \"type\": \"down\", \"x\": 100, \"y\": 100, \"touch\": true}\n"
                                 "{\"frame\": 5, \"type\": \"up\", \"x\": 120, \"y\": 90, \"touch\": true}\n"
                                 "{\"frame\": 8, \"type\": \"back\"}\n",
                             "r.jsonl", errors));
    InputSystem input;
    input.playReplay(script);
    std::vector<Frame> seen;
    std::vector<bool> back;
    // Frames 1 to 8 cover the wait before the first event at frame 3, the hold, the release at 5
    // and the last event at 8.
    for (long f = 1; f <= 8; ++f) {
        // The live mouse keeps moving and clicking; none of it counts.
        input.handleEvent(test::mouseMotion(static_cast<int>(f) * 50, 400));
        // Pressed on even frames and let go on odd ones, so a live click that slipped through
        // would show up in the flags.
        input.handleEvent(test::mouseButton(f % 2 == 0, 500, 400));
        // Escape would report back in every frame if live keys counted. The expected list has it
        // in frame 8 alone, where the script says so.
        input.handleEvent(test::key(SDLK_ESCAPE));
        input.beginFrame(f);
        seen.push_back(snapshot(input.pointer()));
        back.push_back(input.backPressed());
    }
    const Frame absent{{0, 0}, false, false, false, false};
    const Frame pressed{{100, 100}, true, true, true, false};
    // Frame 4 has no event: the pointer stays down, but the press is no longer new.
    const Frame held{{100, 100}, true, true, false, false};
    const Frame lifted{{120, 90}, true, false, false, true};
    // After a touch lifts, exists turns false while the position stays at the point of the lift,
    // so (120, 90) is expected and not (0, 0).
    const Frame gone{{120, 90}, false, false, false, false};
    EXPECT_EQ(seen, (std::vector<Frame>{absent, absent, pressed, held, lifted, gone, gone, gone}));
    EXPECT_EQ(back, (std::vector<bool>{false, false, false, false, false, false, false, true}));
    EXPECT_TRUE(input.replayFinished());
}

TEST(ReplayPlayback, EventsOfASkippedFrameNumberAreAppliedAtTheNextFrame) {
    ReplayScript script;
    script.add(4, {engine::InputEvent::Kind::PointerDown, {5, 5}, false, {}});
    script.add(4, {engine::InputEvent::Kind::PointerUp, {6, 6}, false, {}});
    InputSystem input;
    input.playReplay(script);
    input.beginFrame(3);
    EXPECT_FALSE(input.pointer().pressedThisFrame);
    // Frame 6 is the first one at or past 4, so both entries fall due together. Press and release
    // must both show in it, as for a tap shorter than a frame.
    input.beginFrame(6);
    EXPECT_TRUE(input.pointer().pressedThisFrame && input.pointer().releasedThisFrame);
}

TEST(ReplayRecording, ARecordingReplaysToTheSamePointerInEveryFrame) {
    test::TempDir dir;
    std::string path = dir.file("play.jsonl");
    // Live play in an odd-sized letterboxed window, mouse then finger.
    InputSystem live;
    live.setWindowSize({1366, 700});
    // The scale is 700 / 720 = 0.972, so the picture is about 1244.4 wide with bars of about 60.8
    // at the sides. Window pixels then map to fractional logical positions, which the file has to
    // carry without loss.
    live.setScreenMapping([](Vec2 w) {
        float s = 700.0f / 720.0f;
        float bar = (1366.0f - 1280.0f * s) / 2;
        return Vec2((w.x - bar) / s, w.y / s);
    });
    engine::ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, error)) << error;
    // Attached before the first frame, so the recording holds the whole run.
    live.setRecorder(&recorder);
    // One inner list per frame. The empty ones check that a held button and an absent pointer
    // carry on through frames without events.
    std::vector<std::vector<SDL_Event>> frames = {
        {test::mouseMotion(301, 257)},
        {test::mouseButton(true, 303, 259)},
        {},
        {test::mouseMotion(411, 263), test::mouseButton(false, 411, 263)},
        {test::windowEvent(SDL_WINDOWEVENT_LEAVE), test::textInput("9"), test::key(SDLK_ESCAPE)},
        {test::finger(SDL_FINGERDOWN, 3, 0.333f, 0.777f)},
        {test::finger(SDL_FINGERMOTION, 3, 0.41f, 0.7f)},
        {test::finger(SDL_FINGERUP, 3, 0.41f, 0.7f)},
        {},
    };
    std::vector<Frame> liveFrames;
    std::vector<std::string> liveText;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (const SDL_Event& e : frames[f]) live.handleEvent(e);
        live.beginFrame(static_cast<long>(f));
        liveFrames.push_back(snapshot(live.pointer()));
        // Folds typed text and back presses into one string per frame, so a single comparison
        // covers both.
        liveText.push_back(live.text() + (live.backPressed() ? "<back>" : ""));
    }
    // Closed before the file is loaded below, so that everything recorded is in it.
    ASSERT_TRUE(recorder.close());

    ReplayScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(script.load(path, errors)) << errors[0];
    InputSystem replay;
    // Scripts hold logical positions. Applying the mapping again would triple each one, so this
    // replay fails if playback goes through it.
    replay.setScreenMapping([](Vec2 w) { return w * 3.0f; });  // a different window changes nothing
    replay.playReplay(script);
    for (size_t f = 0; f < frames.size(); ++f) {
        // Uses the same numbers as the live run, starting at 0, since events are matched by frame
        // number.
        replay.beginFrame(static_cast<long>(f));
        EXPECT_EQ(snapshot(replay.pointer()), liveFrames[f]) << "frame " << f;
        EXPECT_EQ(replay.text() + (replay.backPressed() ? "<back>" : ""), liveText[f]) << "frame " << f;
    }
}

TEST(ReplayRecording, AnUnwritablePathIsAClearError) {
    engine::ReplayRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open("/no/such/dir/play.jsonl", error));
    EXPECT_NE(error.find("/no/such/dir/play.jsonl: cannot be written"), std::string::npos);
}

}  // namespace
