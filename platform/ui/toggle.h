#pragma once

#include "platform/core/ref.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/selectable.h"

namespace engine {

class GameObject;
class ToggleGroup;

// An on/off box. A click flips it; onValueChanged gets the new state (a bool)
// on every change, whether from a click, a group or code. The checkmark object
// is active exactly while the toggle is on. In a group, switching one on first
// switches the others off (their events come first), then raises its own.
class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    static void describe(ClassBuilder<Toggle>& c);

    bool isOn = true;
    Ref<ToggleGroup> group;
    ObjectRef checkmark;
    EventBindings onValueChanged;

    // Returns whether the toggle now shows `on` (a group may refuse to let the
    // last one go off).
    bool setIsOn(bool on, bool notify = true);
    void setGroup(ToggleGroup* g);

    void awake() override;
    void update() override;
    void click(const UiPointerEvent&) override;

private:
    friend class ToggleGroup;
    void setIsOnFromGroup(bool on, bool notify);
    void showCheckmark();
};

}  // namespace engine
