#pragma once

#include "platform/input/input_event.h"
#include "platform/input/pointer.h"

namespace engine {

// Turns the pointer events of each frame into the frame's pointer state.
// A press and release inside one frame show as both pressed and released.
// A finger's pointer exists while it is down and in the frame it lifts; a
// mouse pointer exists from its first motion until it leaves the window.
class PointerTracker {
public:
    // Starts a frame: clears the one-frame flags; a lifted finger is gone.
    void beginFrame();
    void apply(const InputEvent& e);
    const Pointer& pointer() const { return pointer_; }
    void reset() {
        pointer_ = Pointer();
        leftWhileDown_ = false;
    }

private:
    Pointer pointer_;
    bool leftWhileDown_ = false;  // the mouse left the window with the button held
};

}  // namespace engine
