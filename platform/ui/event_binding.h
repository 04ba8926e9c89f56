#pragma once

#include <string>
#include <vector>

#include "platform/core/method_arg.h"
#include "platform/core/method_id.h"
#include "platform/core/ref.h"

namespace engine {

// One reaction to a widget event, set in scene data:
//   {"target": "画布/菜单", "method": "事件_场景切换", "arg": "战斗"}
// Firing sends the named method to every component of the target object that
// has it. "arg" is optional: a bool, number or string is passed as is, and
// {"object": "<path>"} passes that object (as an ObjectRef). Without an arg a
// toggle, slider or input field passes its new value; a button passes nothing.
struct EventBinding {
    ObjectRef target;
    MethodId method;
    MethodArg arg;
    bool hasArg = false;
    // With an {"object": path} arg.
    ObjectRef argObject;
    bool argIsObject = false;
    // As written in the data, for reports and messages.
    std::string targetPath;
    std::string argObjectPath;
    // A binding that reached no receiver says so once, not on every drag step.
    mutable bool warned = false;

    void fire(const MethodArg& value) const;
};

using EventBindings = std::vector<EventBinding>;

// Fires each binding in order with the widget's value.
void fireAll(const EventBindings& bindings, const MethodArg& value = {});

}  // namespace engine
