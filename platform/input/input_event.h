#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {

// One input event after translation from SDL: positions already in the logical
// 1280 x 720 screen. The same events come from live play and from a replay,
// and are what a recording stores.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        PointerLeave,  // the mouse left the window
        Back,          // Escape, a phone's back button
        Text,          // typed text (UTF-8) for input fields
        Backspace,
        Enter,
        FocusLost,  // window lost focus or the app went to the background
    };
    Kind kind = Kind::PointerMove;
    Vec2 position;       // pointer kinds
    bool touch = false;  // pointer kinds: from a finger
    std::string text;    // Text
};

}  // namespace engine

namespace engine {

// Names used in replay files: "move", "down", "up", "leave", "back", "text",
// "backspace", "enter", "focus-lost".
const char* inputEventName(InputEvent::Kind kind);
// False when name is none of them.
bool inputEventKindFromName(const std::string& name, InputEvent::Kind& kind);
bool isPointerEvent(InputEvent::Kind kind);

}  // namespace engine
