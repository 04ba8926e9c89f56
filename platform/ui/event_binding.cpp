#include "platform/ui/event_binding.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void EventBinding::fire(const MethodArg& value) const {
    GameObject* to = target.get();
    if (!to || method.isNull()) return;
    int received;
    if (argIsObject) {
        // The payload points at our own member, alive for the whole call.
        received = to->sendMessage(method, MethodArg::of<ObjectRef>(argObject));
    } else {
        received = to->sendMessage(method, hasArg ? arg : value);
    }
    if (received == 0 && !warned) {
        warned = true;
        log::warning("widget event: no component of '" + to->name() + "' took " + method.str() + " with that argument");
    }
}

void fireAll(const EventBindings& bindings, const MethodArg& value) {
    // Each binding is copied before its call: a receiver may edit the list
    // (and the object arg must outlive the call).
    for (size_t i = 0; i < bindings.size(); ++i) {
        EventBinding b = bindings[i];
        b.fire(value);
        if (b.warned && i < bindings.size()) bindings[i].warned = true;
    }
}

}  // namespace engine
