#pragma once

#include "platform/core/math.h"

namespace engine {

// The one pointer the game sees, fed by mouse or touch (or a replay).
// Positions are in the logical 1280 x 720 screen: origin top-left, y down.
//
// Mouse: the pointer exists while the cursor is inside the window.
// Touch: it exists only while a finger is down and in the frame the finger
// lifts, so a place once touched is not "hovered" afterwards.
struct Pointer {
    Vec2 position;                   // logical screen pixels
    bool exists = false;             // there is a position to act on this frame
    bool down = false;               // primary button or finger held
    bool pressedThisFrame = false;   // went down since the previous frame
    bool releasedThisFrame = false;  // went up since the previous frame
    bool fromTouch = false;          // the last event that moved it was a finger
};

// Logical screen size shared by widgets, the pointer and replays.
constexpr float kLogicalWidth = 1280.0f;
constexpr float kLogicalHeight = 720.0f;

// The pointer of the running input system; a default (absent) pointer when
// none is installed, e.g. in headless gameplay tests.
const Pointer& pointer();

}  // namespace engine
