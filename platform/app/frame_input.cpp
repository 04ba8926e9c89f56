/*
 * Passes one frame's input through the overlay and on to the widgets: pointer first, then typed
 * text, backspaces, enter and back.
 */
#include "platform/app/frame_input.h"

#include "platform/app/ad_overlay.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

void routeFrameInput(InputSystem& input, UiSystem& ui, AdOverlay& overlay, Scene& scene) {
    static const Pointer kAbsent{};
    const Pointer& pointer = overlay.handlePointer(input.pointer()) ? kAbsent : input.pointer();
    ui.update(scene, pointer);
    if (!input.text().empty()) ui.handleTextInput(input.text());
    for (int i = 0; i < input.backspaces(); ++i) ui.handleKey(UiKey::Backspace);
    if (input.enterPressed()) ui.handleKey(UiKey::Enter);
    // Consumed only when a widget used it; otherwise the press stays for the game.
    if (input.backPressed() && ui.handleKey(UiKey::Escape)) input.consumeBack();
}

}  // namespace engine
