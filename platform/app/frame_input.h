#pragma once

namespace engine {

class AdOverlay;
class InputSystem;
class Scene;
class UiSystem;

// The frame's input after beginFrame, handed on as every frame of the game
// does, the simulator's too: the rewarded panel takes the pointer (nothing
// beneath it sees it), then the widgets get the pointer, typed text and the
// editing keys; the back key a widget used is not seen by the game.
void routeFrameInput(InputSystem& input, UiSystem& ui, AdOverlay& overlay, Scene& scene);

}  // namespace engine
