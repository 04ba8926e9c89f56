#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class Toggle;

// Toggles that reference the same group are exclusive: switching one on
// switches the others off. Unless allowSwitchOff is set, the last one on
// cannot be switched off. The rule applies to changes only: the state a
// scene's data starts in is taken as it is.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
public:
    static void describe(ClassBuilder<ToggleGroup>& c);

    bool allowSwitchOff = false;

    void add(Toggle& t);
    void remove(const Toggle& t);
    // Live members in the order they joined.
    std::vector<Toggle*> members() const;
    bool anyOn() const;
    bool anyOtherOn(const Toggle& t) const;
    // The first member that is on, or null.
    Toggle* firstOn() const;
    // Switches every other member off, each raising its change event when notify.
    void turnOthersOff(const Toggle& keep, bool notify);

private:
    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
