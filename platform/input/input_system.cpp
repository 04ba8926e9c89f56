/*
 * Gathers SDL events as they arrive and turns them into input state that holds for one frame.
 * handleEvent and queue append to pending_; beginFrame clears the last frame's state, applies
 * either the pending events or the replay script's entries, and hands what was applied to the
 * recorder. Reading the state therefore makes sense only after beginFrame, and it stays the same
 * until the next call.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/replay_recorder.h"

namespace engine {

namespace {
// Not owned; the destructor clears it when the current system goes away.
InputSystem* g_current = nullptr;

// Positions are kept on a 1/8 logical-pixel grid: exact in a float and short
// in a recording, so live play and its replay see the very same numbers.
float quantise(float v) {
    // For example 10.3 becomes 82.4, rounds to 82 and gives 10.25.
    return std::round(v * 8.0f) / 8.0f;
}
}  // namespace

const Pointer& pointer() {
    // Stands in when no system is current, so callers always get a valid reference.
    static const Pointer absent;
    return g_current ? g_current->pointer() : absent;
}

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    // Another system may have become current since, and must stay so.
    if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::current() {
    return g_current;
}
void InputSystem::setCurrent(InputSystem* system) {
    g_current = system;
}

Vec2 InputSystem::toLogical(Vec2 p) const {
    Vec2 l = mapping_ ? mapping_(p) : p;
    return {quantise(l.x), quantise(l.y)};
}

// Takes events already in logical coordinates, so they are rounded but not mapped. During a replay
// beginFrame discards them.
void InputSystem::queue(InputEvent event) {
    if (isPointerEvent(event.kind)) event.position = {quantise(event.position.x), quantise(event.position.y)};
    pending_.push_back(std::move(event));
}

void InputSystem::handleEvent(const SDL_Event& ev) {
    InputEvent e;
    bool have = false;
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports fingers as a mouse; those come through as fingers.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            e = {InputEvent::Kind::PointerMove, toLogical({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}), false, {}};
            have = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as the pointer.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            e = {ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                 toLogical({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}),
                 false,
                 {}};
            have = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes up from a mouse are dropped, as the mouse events
            // already cover them.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            long long finger = static_cast<long long>(ev.tfinger.fingerId);
            // The first finger down is the pointer until it lifts; others are ignored.
            if (ev.type == SDL_FINGERDOWN) {
                if (hasFinger_) break;
                hasFinger_ = true;
                primaryFinger_ = finger;
            } else if (!hasFinger_ || finger != primaryFinger_) {
                break;
            }
            // SDL gives finger positions as fractions of the window, so 0.25 across a window 1280
            // wide is 320. The last known size serves when the window cannot be found.
            Vec2 size = windowSize_;
            if (SDL_Window* w = SDL_GetWindowFromID(ev.tfinger.windowID)) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                if (ww > 0 && wh > 0) size = {static_cast<float>(ww), static_cast<float>(wh)};
            }
            InputEvent::Kind kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown : ev.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                                                                                        : InputEvent::Kind::PointerMove;
            // Frees the place so the next finger to go down can become the pointer.
            if (ev.type == SDL_FINGERUP) hasFinger_ = false;
            // fingerMapping_ takes the raw fractions, while toLogical needs window coordinates.
            Vec2 at = fingerMapping_ ? fingerMapping_({ev.tfinger.x, ev.tfinger.y}) : toLogical({ev.tfinger.x * size.x, ev.tfinger.y * size.y});
            e = {kind, {quantise(at.x), quantise(at.y)}, true, {}};
            have = true;
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                windowSize_ = {static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)};
            } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                e.kind = InputEvent::Kind::PointerLeave;
                have = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                e.kind = InputEvent::Kind::FocusLost;
                have = true;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            e.kind = InputEvent::Kind::FocusLost;
            have = true;
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = ev.key.keysym.sym;
            bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            // Tested before the plain Enter branch, so Alt+Enter asks for fullscreen and sends no
            // Enter.
            if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
                // Key repeats are ignored, or holding the key would keep asking.
                if (!ev.key.repeat) fullscreenPending_ = true;
            } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (!ev.key.repeat) {
                    e.kind = InputEvent::Kind::Back;
                    have = true;
                }
            } else if (key == SDLK_BACKSPACE) {
                // Repeats pass here, so a held key goes on deleting.
                e.kind = InputEvent::Kind::Backspace;
                have = true;
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                e.kind = InputEvent::Kind::Enter;
                have = true;
            }
            break;
        }
        case SDL_TEXTINPUT:
            e.kind = InputEvent::Kind::Text;
            e.text = ev.text.text;
            have = true;
            break;
        case SDL_QUIT:
            quit_ = true;
            break;
        default:
            break;
    }
    // A replay shuts out live events, but window size, fullscreen requests and quit were handled
    // above and still take effect.
    if (have && !replaying_) pending_.push_back(std::move(e));
}

void InputSystem::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Back:
            back_ = true;
            break;
        case InputEvent::Kind::FocusLost:
            focusLost_ = true;
            break;
        case InputEvent::Kind::Text:
            // Several text events can fall in one frame: "a" then "b" gives "ab".
            text_ += e.text;
            break;
        case InputEvent::Kind::Backspace:
            ++backspaces_;
            break;
        case InputEvent::Kind::Enter:
            enter_ = true;
            break;
        default:
            // The pointer kinds, PointerLeave among them, go to the tracker.
            tracker_.apply(e);
            break;
    }
    applied_.push_back(e);
}

void InputSystem::beginFrame(long frameNumber) {
    tracker_.beginFrame();
    back_ = focusLost_ = enter_ = false;
    text_.clear();
    backspaces_ = 0;
    // Moves the request over so it shows for one frame only. It is not an InputEvent, so it does
    // not reach the recorder.
    fullscreen_ = fullscreenPending_;
    fullscreenPending_ = false;
    applied_.clear();
    if (replaying_) {
        // Every event up to this frame, so a skipped frame number loses nothing.
        const auto& entries = script_.entries();
        while (cursor_ < entries.size() && entries[cursor_].frame <= frameNumber) apply(entries[cursor_++].event);
        pending_.clear();
    } else {
        for (const InputEvent& e : pending_) apply(e);
        pending_.clear();
    }
    // Called after the events are applied, and also for a frame that had none.
    if (recorder_) recorder_->record(frameNumber, applied_);
}

void InputSystem::startTextInput() {
    textInput_ = true;
    SDL_StartTextInput();
}

void InputSystem::stopTextInput() {
    textInput_ = false;
    SDL_StopTextInput();
}

void InputSystem::playReplay(ReplayScript script) {
    script_ = std::move(script);
    cursor_ = 0;
    replaying_ = true;
    pending_.clear();
    // A press still held in live play must not carry over into the script's first frame.
    tracker_.reset();
    hasFinger_ = false;
}

void InputSystem::stopReplay() {
    replaying_ = false;
    // Likewise, a press the script left unfinished is dropped before live input returns.
    tracker_.reset();
}

}  // namespace engine
