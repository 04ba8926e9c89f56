/*
 * Gives widgets the look of the control on their object. A widget passes its own colour to
 * tintedColor, which finds the control and multiplies in its stateTint.
 */
#include "platform/ui/selectable.h"

#include "platform/core/field_codec.h"
#include "platform/ui/widget.h"

namespace engine {

void Selectable::describe(ClassBuilder<Selectable>& c) {
    c.field("interactable", &Selectable::interactable);
    c.field("pressedTint", &Selectable::pressedTint);
    c.field("disabledTint", &Selectable::disabledTint);
}

Widget* Selectable::widget() const {
    return gameObject().getComponent<Widget>();
}

Color Selectable::stateTint() const {
    // Tested before pressed_, so a control switched off during a press shows disabledTint.
    if (!interactable) return disabledTint;
    if (pressed_) return pressedTint;
    return {1, 1, 1, 1};
}

Color tintedColor(const Component& widget, Color own) {
    Selectable* s = widget.gameObject().getComponent<Selectable>();
    // A disabled component leaves the colour alone, unlike one that is merely not interactable.
    if (!s || !s->enabled()) return own;
    Color t = s->stateTint();
    return {own.r * t.r, own.g * t.g, own.b * t.b, own.a * t.a};
}

}  // namespace engine
