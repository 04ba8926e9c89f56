#pragma once

#include <vector>

#include "platform/core/method_arg.h"
#include "platform/core/method_id.h"
#include "platform/core/ref.h"

namespace engine {

class Component;

// Named methods run later or repeatedly on scaled time. A period shorter than
// the frame runs at most once per frame: after a run the next due time moves
// past the present, so counts do not depend on frame-rate hiccups.
class Schedules {
public:
    void add(Component& target, MethodId method, double due, float period, bool repeating);
    void cancel(const Component& target, MethodId method);  // null method: all of target's
    bool has(const Component& target, MethodId method) const;
    // Runs every due entry once, in the order they were added.
    void runDue(double now);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Component> target;
        MethodId method;
        double due;
        float period;
        bool repeating;
        bool cancelled;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
