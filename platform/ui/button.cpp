#include "platform/ui/button.h"

#include "platform/core/field_codec.h"
#include "platform/ui/event_binding_codec.h"

namespace engine {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("onClick", &Button::onClick);
}

void Button::press() {
    if (!acceptsPointer()) return;
    fireAll(onClick);
    // By index: a listener may add another.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto l = listeners_[i];
        l();
    }
}

}  // namespace engine
