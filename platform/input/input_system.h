#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/pointer.h"
#include "platform/input/pointer_tracker.h"
#include "platform/input/replay_script.h"

union SDL_Event;

namespace engine {

class ReplayRecorder;

// Turns SDL events into the game's input, one frame at a time. Each frame the
// app passes every polled event to handleEvent, then calls beginFrame(n): the
// frame's pointer, keys and text are then fixed until the next beginFrame.
//
// Replay: while a script plays, live pointer, key, text and focus events are
// ignored and the script's events for each frame are applied instead, so the
// run is the same whatever the window size or the machine. The window's own
// events (resize, fullscreen key, quit) still come through.
// A recorder, when set, receives the events applied in each frame.
class InputSystem {
public:
    // Window coordinates (as SDL reports mouse positions) to the logical
    // 1280 x 720 screen, through the letterbox. The default is the identity.
    using ScreenMapping = std::function<Vec2(Vec2 windowPoint)>;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void setScreenMapping(ScreenMapping mapping) { mapping_ = std::move(mapping); }
    // SDL's renderer reports a finger as 0..1 of the renderer's viewport (the
    // letterboxed screen), not of the window: a window with a renderer maps
    // fingers through this instead of the window size and ScreenMapping.
    using FingerMapping = std::function<Vec2(Vec2 normalized)>;
    void setFingerMapping(FingerMapping mapping) { fingerMapping_ = std::move(mapping); }
    // Window size in window coordinates (fingers are reported as 0..1 of it).
    // Kept up to date from resize events too.
    void setWindowSize(Vec2 size) { windowSize_ = size; }

    void handleEvent(const SDL_Event& event);
    // Queues a translated event for the next beginFrame, as if it came live.
    void queue(InputEvent event);
    void beginFrame(long frameNumber);

    const Pointer& pointer() const { return tracker_.pointer(); }
    // This frame: Escape or back was pressed (not key repeats).
    bool backPressed() const { return back_; }
    // A widget used the back key (an input field let go of its focus): the game does not see it.
    void consumeBack() { back_ = false; }
    // This frame: the window lost focus or the app went to the background.
    bool focusLost() const { return focusLost_; }
    // Typed text and editing keys of this frame, for input fields.
    const std::string& text() const { return text_; }
    int backspaces() const { return backspaces_; }
    bool enterPressed() const { return enter_; }
    // Window management, never replayed: F11 or Alt+Enter since the last frame.
    bool fullscreenToggled() const { return fullscreen_; }
    // The window was closed (stays set).
    bool quitRequested() const { return quit_; }

    // Asks SDL for text events (on phones: shows the keyboard).
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const { return textInput_; }

    // Plays script from now on; the live pointer is replaced by the script's.
    void playReplay(ReplayScript script);
    void stopReplay();
    bool replaying() const { return replaying_; }
    // Every event of the script has been applied.
    bool replayFinished() const { return replaying_ && cursor_ >= script_.entries().size(); }
    // Not owned; null stops recording.
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

    // The input system of the running game (null in headless gameplay tests).
    static InputSystem* current();
    static void setCurrent(InputSystem* system);

private:
    Vec2 toLogical(Vec2 windowPoint) const;
    void apply(const InputEvent& e);

    ScreenMapping mapping_;
    FingerMapping fingerMapping_;
    Vec2 windowSize_{kLogicalWidth, kLogicalHeight};
    PointerTracker tracker_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> applied_;
    long long primaryFinger_ = -1;
    bool hasFinger_ = false;

    bool back_ = false;
    bool focusLost_ = false;
    std::string text_;
    int backspaces_ = 0;
    bool enter_ = false;
    bool fullscreen_ = false;
    bool fullscreenPending_ = false;
    bool quit_ = false;
    bool textInput_ = false;

    ReplayScript script_;
    size_t cursor_ = 0;
    bool replaying_ = false;
    ReplayRecorder* recorder_ = nullptr;
};

}  // namespace engine
