#pragma once

#include <functional>
#include <vector>

#include "platform/ui/event_binding.h"
#include "platform/ui/selectable.h"

namespace engine {

// A press-and-release on the same control fires onClick (bindings from data,
// then listeners added in code, e.g. by the advert panel).
class Button : public Selectable {
    ENGINE_COMPONENT(Button, Selectable)
public:
    static void describe(ClassBuilder<Button>& c);

    EventBindings onClick;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // What a click does, callable from code (tests, keyboard shortcuts).
    void press();

    void click(const UiPointerEvent&) override { press(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
