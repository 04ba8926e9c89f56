#include "platform/core/class_info.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine_assert.h"

namespace engine {

std::unique_ptr<Component> ClassInfo::create() const {
    return factory_ ? factory_() : nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void ClassInfo::addField(FieldInfo f) {
    // A derived class may redeclare a base field (a different default codec); keep one entry.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == f.name) {
            // Twice in one describe() is a slip that would hide the first member.
            ENGINE_ASSERT(i < inheritedFields_, "field name declared twice in one class");
            fields_[i] = std::move(f);
            return;
        }
    fields_.push_back(std::move(f));
}

void ClassInfo::addMethod(MethodInfo m) {
    auto it = methodIndex_.find(m.id.value());
    if (it != methodIndex_.end()) {
        ENGINE_ASSERT(it->second < inheritedMethods_, "method name declared twice in one class");
        methods_[it->second] = std::move(m);  // override of a base method
        return;
    }
    methodIndex_.emplace(m.id.value(), methods_.size());
    methods_.push_back(std::move(m));
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

void ClassRegistry::addInfo(const ClassInfo& info) {
    classes_[info.name()] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : classes_) out.push_back(info);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return out;
}

}  // namespace engine
