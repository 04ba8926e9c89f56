/*
 * Holds the toggles that exclude each other and answers which of them are on. Toggles enter and
 * leave through add() and remove(); their setIsOn() asks anyOtherOn() before going off and calls
 * turnOthersOff() when going on. The queries go through members(), which leaves out references
 * that no longer resolve.
 */
#include "platform/ui/toggle_group.h"

#include "platform/core/field_codec.h"
#include "platform/ui/toggle.h"

namespace engine {

void ToggleGroup::describe(ClassBuilder<ToggleGroup>& c) {
    c.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::add(Toggle& t) {
    // A toggle given its group before it awakes is added twice, by setGroup() and by awake(); the
    // second call changes nothing.
    for (auto& m : members_)
        if (m.get() == &t) return;
    members_.push_back(Ref<Toggle>(&t));
}

void ToggleGroup::remove(const Toggle& t) {
    for (size_t i = 0; i < members_.size(); ++i) {
        if (members_[i].get() == &t) {
            members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (auto& m : members_)
        if (Toggle* t = m.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::anyOn() const {
    return firstOn() != nullptr;
}

bool ToggleGroup::anyOtherOn(const Toggle& t) const {
    for (Toggle* m : members())
        if (m != &t && m->isOn) return true;
    return false;
}

Toggle* ToggleGroup::firstOn() const {
    for (Toggle* m : members())
        if (m->isOn) return m;
    return nullptr;
}

void ToggleGroup::turnOthersOff(const Toggle& keep, bool notify) {
    // A handler may switch or destroy toggles: each member is looked at as it
    // is when its turn comes.
    std::vector<Ref<Toggle>> now = members_;
    for (auto& ref : now) {
        Toggle* m = ref.get();
        if (!m || m == &keep || !m->isOn) continue;
        m->setIsOnFromGroup(false, notify);
    }
}

}  // namespace engine
