#include "platform/input/pointer_tracker.h"

namespace engine {

void PointerTracker::beginFrame() {
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    if (!pointer_.down && (pointer_.fromTouch || leftWhileDown_)) {
        pointer_.exists = false;
        leftWhileDown_ = false;
    }
}

void PointerTracker::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerMove:
            // A finger moves only while down; a stray move after lifting is ignored.
            if (e.touch && !pointer_.down) return;
            pointer_.position = e.position;
            pointer_.fromTouch = e.touch;
            pointer_.exists = true;
            if (e.position.x >= 0 && e.position.y >= 0 && e.position.x <= kLogicalWidth && e.position.y <= kLogicalHeight) leftWhileDown_ = false;
            break;
        case InputEvent::Kind::PointerDown:
            pointer_.position = e.position;
            pointer_.fromTouch = e.touch;
            pointer_.exists = true;
            pointer_.down = true;
            pointer_.pressedThisFrame = true;
            break;
        case InputEvent::Kind::PointerUp:
            if (!pointer_.down) return;
            pointer_.position = e.position;
            pointer_.fromTouch = e.touch;
            pointer_.exists = true;  // for the lifting frame at least
            pointer_.down = false;
            pointer_.releasedThisFrame = true;
            break;
        case InputEvent::Kind::PointerLeave:
            // A held button keeps the pointer until the frame after its release.
            if (pointer_.fromTouch) break;
            if (pointer_.down)
                leftWhileDown_ = true;
            else
                pointer_.exists = false;
            break;
        default:
            break;
    }
}

}  // namespace engine
