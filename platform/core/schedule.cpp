/*
 * Keeps a list of timed calls and, on each runDue(), calls by name the methods that have fallen
 * due. Cancelling only sets a flag; entries leave the list in one sweep at the end of runDue(), so
 * its indices stay good while the called methods add or cancel entries.
 */
#include "platform/core/schedule.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void Schedules::add(Component& target, MethodId method, double due, float period, bool repeating) {
    entries_.push_back({Ref<Component>(&target), method, due, period, repeating, false});
}

void Schedules::cancel(const Component& target, MethodId method) {
    for (Entry& e : entries_)
        if (e.target.get() == &target && (method.isNull() || e.method == method)) e.cancelled = true;
}

bool Schedules::has(const Component& target, MethodId method) const {
    for (const Entry& e : entries_)
        if (!e.cancelled && e.target.get() == &target && (method.isNull() || e.method == method)) return true;
    return false;
}

void Schedules::runDue(double now) {
    // Entries added while running wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.due > now) continue;
        Component* c = e.target.get();
        if (!c) {
            e.cancelled = true;
            continue;
        }
        // due is left as it is, so the entry runs on the first pass after the object is active
        // again.
        if (!c->gameObject().activeInHierarchy()) continue;  // waits while inactive
        // The entry is settled before the call, so a method that asks has() or cancels itself acts
        // on the new state. With due 1.0, period 0.5 and now 2.2, due moves to 2.5 and the method
        // runs once.
        if (e.repeating) {
            if (e.period > 0) {
                while (e.due <= now) e.due += e.period;
            } else {
                e.due = now + 1e-9;  // every frame
            }
        } else {
            e.cancelled = true;
        }
        MethodId method = e.method;  // the call may grow entries_
        const MethodInfo* m = c->classInfo().findMethod(method);
        if (!m) {
            log::warning("schedule: " + c->classInfo().name() + " has no method '" + method.str() + "'");
            entries_[i].cancelled = true;
            continue;
        }
        m->call(*c, MethodArg());
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled || !e.target; }), entries_.end());
}

}  // namespace engine
