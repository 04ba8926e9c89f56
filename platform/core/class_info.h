#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/method_arg.h"
#include "platform/core/method_id.h"

namespace engine {

class Component;
class GameObject;
class LoadContext;

// How one field is read from data, written back for reports, and edited as a
// number (the sandbox). Implemented per member type in field_codec.h.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    // What the data must hold, for error messages ("float", "list of string"...).
    virtual std::string typeName() const = 0;
    virtual void toJson(const Component& c, nlohmann::json& out) const = 0;
    // On failure leaves the member unchanged and says what was expected.
    virtual bool fromJson(Component& c, const nlohmann::json& in, LoadContext& ctx, std::string& error) const = 0;
    virtual bool isNumeric() const { return false; }
    virtual std::optional<double> getNumber(const Component&) const { return std::nullopt; }
    virtual bool setNumber(Component&, double) const { return false; }
};

struct FieldInfo {
    std::string name;
    std::shared_ptr<const FieldAccess> access;
};

struct MethodInfo {
    MethodId id;
    // Calls the method; false when the argument does not fit its parameter.
    std::function<bool(Component&, const MethodArg&)> call;
};

// Everything the engine knows about a component class: its name, base, how to
// create it, its fields in declared order (bases first) and its named methods.
class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* base)
        : name_(std::move(name)), base_(base) {
        if (base_) {
            fields_ = base_->fields_;
            methods_ = base_->methods_;
            methodIndex_ = base_->methodIndex_;
            inheritedFields_ = fields_.size();
            inheritedMethods_ = methods_.size();
        }
    }

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool isA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base_)
            if (c == &other) return true;
        return false;
    }

    bool creatable() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> create() const;

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(MethodId id) const {
        auto it = methodIndex_.find(id.value());
        return it == methodIndex_.end() ? nullptr : &methods_[it->second];
    }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    // Which per-frame hooks the class overrides; the scene only calls those.
    bool hasUpdate = false, hasFixedUpdate = false, hasAnimate = false;

    void addField(FieldInfo f);
    void addMethod(MethodInfo m);
    void setFactory(std::function<std::unique_ptr<Component>()> f) { factory_ = std::move(f); }

private:
    std::string name_;
    const ClassInfo* base_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::unordered_map<uint32_t, size_t> methodIndex_;
    // Entries below these came from the base: redeclaring one is an override.
    size_t inheritedFields_ = 0, inheritedMethods_ = 0;
};

namespace detail {
template <class A>
struct ArgReader;
template <>
struct ArgReader<bool> {
    static bool read(const MethodArg& a, bool& v) { return a.toBool(v); }
    using Stored = bool;
};
template <>
struct ArgReader<int> {
    static bool read(const MethodArg& a, int& v) { return a.toInt(v); }
    using Stored = int;
};
template <>
struct ArgReader<float> {
    static bool read(const MethodArg& a, float& v) { return a.toFloat(v); }
    using Stored = float;
};
template <>
struct ArgReader<std::string> {
    static bool read(const MethodArg& a, std::string& v) { return a.toString(v); }
    using Stored = std::string;
};
}  // namespace detail

// Used inside a class's describe(): declares its fields and named methods.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info)
        : info_(info) {}

    template <class M, class U>
    requires std::is_base_of_v<U, T>
        ClassBuilder& field(const char* name, M U::*member);  // defined in field_codec.h

    template <class U>
    requires std::is_base_of_v<U, T>
        ClassBuilder& method(const char* name, void (U::*fn)()) {
        info_.addMethod({MethodId(name), [fn](Component& c, const MethodArg&) {
                             (static_cast<T&>(c).*fn)();
                             return true;
                         }});
        return *this;
    }

    // One parameter: a scalar (bool, int, float, string) or a struct by const reference.
    template <class U, class A>
    requires std::is_base_of_v<U, T>
        ClassBuilder& method(const char* name, void (U::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        info_.addMethod({MethodId(name), [fn](Component& c, const MethodArg& arg) {
                             if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> ||
                                           std::is_same_v<Plain, float> || std::is_same_v<Plain, std::string>) {
                                 Plain v{};
                                 if (!detail::ArgReader<Plain>::read(arg, v)) return false;
                                 (static_cast<T&>(c).*fn)(v);
                             } else {
                                 const Plain* p = arg.payload<Plain>();
                                 if (!p) return false;
                                 (static_cast<T&>(c).*fn)(*p);
                             }
                             return true;
                         }});
        return *this;
    }

    ClassInfo& info() { return info_; }

private:
    ClassInfo& info_;
};

// Builds the ClassInfo of T once: base members first, then T::describe.
template <class T>
ClassInfo makeClassInfo(const char* name, const ClassInfo* base) {
    ClassInfo info(name, base);
    // An override changes the class named in the member pointer's type.
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    info.hasAnimate = !std::is_same_v<decltype(&T::animate), void (Component::*)(float)>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.setFactory([] { return std::unique_ptr<Component>(new T()); });
    }
    if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) {
        ClassBuilder<T> b(info);
        T::describe(b);
    }
    return info;
}

// Names of creatable classes for data loading.
class ClassRegistry {
public:
    static ClassRegistry& instance();
    template <class T>
    void add() {
        addInfo(T::staticClass());
    }
    void addInfo(const ClassInfo& info);
    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;

private:
    // Ordered with a transparent compare: a lookup by name builds no string.
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace engine

// Inside a component class: ENGINE_COMPONENT(Type, Base). Declare
// `static void describe(engine::ClassBuilder<Type>&);` to add fields and methods.
#define ENGINE_COMPONENT(Type, Base)                                                                        \
public:                                                                                                     \
    using Super = Base;                                                                                     \
    using ThisClass = Type;                                                                                 \
    static const ::engine::ClassInfo& staticClass() {                                                       \
        static const ::engine::ClassInfo info = ::engine::makeClassInfo<Type>(#Type, &Base::staticClass()); \
        return info;                                                                                        \
    }                                                                                                       \
    const ::engine::ClassInfo& classInfo() const override {                                                 \
        return staticClass();                                                                               \
    }                                                                                                       \
                                                                                                            \
private:
