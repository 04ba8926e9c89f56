#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class UiSystem;
class Widget;

// What the UI system tells a control about the pointer. Positions are in the
// control's canvas pixels (logical screen pixels: only screen canvases take the
// pointer).
struct UiPointerEvent {
    Vec2 position;
    UiSystem* system = nullptr;
};

// Base of the controls (button, toggle, slider, input field): something the
// pointer presses. It sits on an object with a widget, whose rect it uses; a
// hit on a child widget (a button's label) reaches the nearest control above
// it. A control that is not interactable still catches the pointer but does
// nothing, and its picture is drawn with disabledTint.
class Selectable : public Component {
    ENGINE_COMPONENT(Selectable, Component)
public:
    static void describe(ClassBuilder<Selectable>& c);

    bool interactable = true;
    // Multiplies the colour of the widget on the same object.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    Widget* widget() const;
    bool pressed() const { return pressed_; }
    // White when idle.
    Color stateTint() const;
    // Whether the pointer should reach this control now.
    bool acceptsPointer() const { return interactable && enabled(); }

    // Called by the UI system. click follows a release over the control that
    // was pressed; drag runs every frame the press is held.
    virtual void pointerDown(const UiPointerEvent&) {}
    virtual void pointerDrag(const UiPointerEvent&) {}
    virtual void pointerUp(const UiPointerEvent&) {}
    virtual void click(const UiPointerEvent&) {}

    void setPressed(bool p) { pressed_ = p; }

private:
    bool pressed_ = false;
};

// The colour a widget draws with: its own colour times the tint of a control
// on its object, if any.
Color tintedColor(const Component& widget, Color own);

}  // namespace engine
