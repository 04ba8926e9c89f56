/*
 * Keeps a toggle's state, its checkmark and its group in step, and raises the change event. Clicks
 * and code go through setIsOn(), which lets the group refuse or switch the others off. The group
 * comes back through setIsOnFromGroup(), which skips the group rules, so one switch does not set
 * off another round.
 */
#include "platform/ui/toggle.h"

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_binding_codec.h"
#include "platform/ui/toggle_group.h"

namespace engine {

void Toggle::describe(ClassBuilder<Toggle>& c) {
    c.field("isOn", &Toggle::isOn);
    c.field("group", &Toggle::group);
    c.field("checkmark", &Toggle::checkmark);
    c.field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::awake() {
    if (ToggleGroup* g = group.get()) g->add(*this);
    showCheckmark();
}

// Gameplay may write isOn directly; the checkmark follows within the frame.
void Toggle::update() {
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (GameObject* m = checkmark.get()) m->setActive(isOn);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.get()) old->remove(*this);
    group = Ref<ToggleGroup>(g);
    if (g) g->add(*this);
}

bool Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn) return true;
    ToggleGroup* g = group.get();
    if (!on && g && !g->allowSwitchOff && !g->anyOtherOn(*this)) return false;
    // The state changes before the others go off, so handlers of their events already see this
    // toggle on.
    isOn = on;
    showCheckmark();
    if (on && g) g->turnOthersOff(*this, notify);
    // A handler of another member's event may have switched this one again.
    if (notify && isOn == on) fireAll(onValueChanged, MethodArg(on));
    // Handlers may have changed isOn meanwhile, so the answer is read afresh.
    return isOn == on;
}

void Toggle::setIsOnFromGroup(bool on, bool notify) {
    if (on == isOn) return;
    isOn = on;
    showCheckmark();
    if (notify) fireAll(onValueChanged, MethodArg(on));
}

void Toggle::click(const UiPointerEvent&) {
    if (acceptsPointer()) setIsOn(!isOn);
}

}  // namespace engine
