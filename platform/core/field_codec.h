/*
 * Turns a pointer to member into a FieldAccess that reads, reports and, for numeric types, edits
 * that member. ClassBuilder::field wraps the pointer in a MemberField, which casts the Component
 * to the class owning the member and forwards to the FieldCodec picked by the member's type. The
 * optional and list codecs hand their contents to the codec of the inner type, with the same
 * LoadContext and error string. A codec's fromJson returns false on bad data and fills the error
 * only when it can say more than its typeName. Object references are not resolved on the spot but
 * queued on the LoadContext.
 */
#pragma once

// How each member type is read from data and written to reports. Include in
// the .cpp that defines a class's describe().

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/json_number.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

std::string jsonTypeName(const nlohmann::json& j);

// Left undefined on purpose of the lookup: a member type with no matching specialization fails to
// compile in describe(). Enable is the slot where the enable_if specializations for integers,
// floats and enums switch themselves on.
template <class M, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static void toJson(const bool& v, nlohmann::json& j) { j = v; }
    static bool fromJson(bool& v, const nlohmann::json& j, LoadContext&, std::string&) {
        if (j.is_boolean()) return v = j.get<bool>(), true;
        int i = 0;
        // The integers 0 and 1 also count as bools; 2 is refused, and so is 1.0, which JSON holds
        // as a float.
        if (j.is_number_integer() && jsonInteger(j, i) && (i == 0 || i == 1)) return v = i != 0, true;
        return false;
    }
    // A codec that says numeric = true must also supply get and set, because MemberField calls
    // them on the strength of this flag.
    static constexpr bool numeric = true;
    static double get(const bool& v) { return v ? 1 : 0; }
    // Looser than fromJson: any non-zero number gives true, so 0.5 and 2 both do.
    static bool set(bool& v, double d) { return v = d != 0, true; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string typeName() { return "integer"; }
    static void toJson(const I& v, nlohmann::json& j) { j = v; }
    static bool fromJson(I& v, const nlohmann::json& j, LoadContext&, std::string&) { return jsonInteger(j, v); }
    static constexpr bool numeric = true;
    // A double holds integers exactly only up to 2^53, so a 64-bit field with 9007199254740993 is
    // shown as 9007199254740992.
    static double get(const I& v) { return static_cast<double>(v); }
    static bool set(I& v, double d) { return doubleToInteger(d, v); }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string typeName() { return "number"; }
    static void toJson(const F& v, nlohmann::json& j) { j = v; }
    static bool fromJson(F& v, const nlohmann::json& j, LoadContext&, std::string&) { return jsonNumber(j, v); }
    static constexpr bool numeric = true;
    static double get(const F& v) { return v; }
    static bool set(F& v, double d) {
        // The check must come before the cast: converting a double beyond F's range, such as 1e300
        // to float, is undefined in C++.
        if (!finiteAs<F>(d)) return false;
        return v = static_cast<F>(d), true;
    }
};

// Enums are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static std::string typeName() { return "integer (enum)"; }
    static void toJson(const E& v, nlohmann::json& j) { j = static_cast<long long>(v); }
    static bool fromJson(E& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        U u{};
        // The underlying type's codec does the reading, so what passes depends on that integer
        // type and not on the list of enumerators.
        if (!FieldCodec<U>::fromJson(u, j, ctx, e)) return false;
        return v = static_cast<E>(u), true;
    }
    static constexpr bool numeric = true;
    static double get(const E& v) { return static_cast<double>(static_cast<U>(v)); }
    static bool set(E& v, double d) {
        U u{};
        if (!doubleToInteger(d, u)) return false;
        return v = static_cast<E>(u), true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static void toJson(const std::string& v, nlohmann::json& j) { j = v; }
    static bool fromJson(std::string& v, const nlohmann::json& j, LoadContext&, std::string&) {
        if (!j.is_string()) return false;
        return v = j.get<std::string>(), true;
    }
    static constexpr bool numeric = false;
};

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "[x, y]"; }
    static void toJson(const Vec2& v, nlohmann::json& j) { j = nlohmann::json::array({v.x, v.y}); }
    static bool fromJson(Vec2& v, const nlohmann::json& j, LoadContext&, std::string&) {
        // Both parts go into r first, so [1, "x"] fails without leaving v half changed.
        Vec2 r;
        if (!j.is_array() || j.size() != 2 || !jsonNumber(j[0], r.x) || !jsonNumber(j[1], r.y)) return false;
        v = r;
        return true;
    }
    static constexpr bool numeric = false;
};

template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "[r, g, b] or [r, g, b, a]"; }
    static void toJson(const Color& v, nlohmann::json& j) { j = nlohmann::json::array({v.r, v.g, v.b, v.a}); }
    static bool fromJson(Color& v, const nlohmann::json& j, LoadContext&, std::string&) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        // Alpha starts at 1, so a list of three gives an opaque color: [0.5, 0, 0] becomes {0.5,
        // 0, 0, 1}.
        Color c{0, 0, 0, 1};
        // The order here is the order of the list in the data. The size check above keeps i below
        // 4, the length of this array.
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < j.size(); ++i)
            if (!jsonNumber(j[i], *parts[i])) return false;
        v = c;
        return true;
    }
    static constexpr bool numeric = false;
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static std::string typeName() { return FieldCodec<T>::typeName() + " or null"; }
    static void toJson(const std::optional<T>& v, nlohmann::json& j) {
        if (v)
            FieldCodec<T>::toJson(*v, j);
        else
            j = nullptr;
    }
    static bool fromJson(std::optional<T>& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        // Null is caught before T's codec sees it, so an optional number given null is cleared and
        // the read succeeds.
        if (j.is_null()) return v.reset(), true;
        T t{};
        if (!FieldCodec<T>::fromJson(t, j, ctx, e)) return false;
        v = std::move(t);
        return true;
    }
    // Holds even for an optional number: getNumber then answers nullopt and setNumber refuses.
    static constexpr bool numeric = false;
};

// References inside the tree: a path from its root ("头部/右眼"), or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object path or null";
        else
            return "path of an object with " + T::staticClass().name() + ", or null";
    }
    // Writes the target's own name, not its path from the root, so the output is for reading and
    // need not load back.
    static void toJson(const Ref<T>& v, nlohmann::json& j) {
        if (auto* p = v.get()) {
            if constexpr (std::is_same_v<T, GameObject>)
                j = p->name();
            else
                j = p->gameObject().name();
        } else {
            j = nullptr;
        }
    }
    static bool fromJson(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx, std::string&) {
        if (j.is_null()) return v = Ref<T>(), true;
        if (!j.is_string()) return false;
        // Only the path is known at this point, so true from fromJson means the value is well
        // formed, not that the object exists. The callback reports that later through its own
        // result. It holds the member's address, so the member has to stay in place until the
        // callback has run.
        ctx.deferObject(
            j.get<std::string>(),
            [&v](GameObject* o) {
                if (!o) return false;
                if constexpr (std::is_same_v<T, GameObject>) {
                    v = Ref<T>(o);
                } else {
                    T* c = o->getComponent<T>();
                    // An object that exists but lacks a T fails just like a missing one, and the
                    // reference keeps its former value.
                    if (!c) return false;
                    v = Ref<T>(c);
                }
                return true;
            },
            typeName());
        return true;
    }
    static constexpr bool numeric = false;
};

template <class T>
struct FieldCodec<ResourceRef<T>> {
    static std::string typeName() { return std::string("name of a ") + T::kResourceKind + ", or null"; }
    static void toJson(const ResourceRef<T>& v, nlohmann::json& j) {
        if (v.name.empty())
            j = nullptr;
        else
            j = v.name;
    }
    static bool fromJson(ResourceRef<T>& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        // Null and an empty name both mean no resource, which matches toJson writing null for an
        // empty name.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return v = ResourceRef<T>(), true;
        if (!j.is_string()) return false;
        std::string name = j.get<std::string>();
        const void* p = ctx.findResource(T::kResourceKind, name);
        if (!p) {
            // The value has the right JSON type here, so the message names the missing resource
            // instead of leaving the caller with the expected type.
            e = std::string("no ") + T::kResourceKind + " named '" + name + "'";
            return false;
        }
        v.name = name;
        // The lookup returns an untyped pointer, so this cast is right only if what is stored
        // under T::kResourceKind really is a T. Name and pointer are set together after the lookup
        // succeeds, so they do not disagree after a failure.
        v.ptr = static_cast<const T*>(p);
        return true;
    }
    static constexpr bool numeric = false;
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static void toJson(const std::vector<T>& v, nlohmann::json& j) {
        j = nlohmann::json::array();
        for (const T& x : v) {
            nlohmann::json e;
            FieldCodec<T>::toJson(x, e);
            j.push_back(std::move(e));
        }
    }
    static bool fromJson(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        if (!j.is_array()) return false;
        // Read into a fresh list so a bad element leaves the member as it was.
        // Moving the list keeps its buffer, so deferred references taken to its
        // elements stay valid in the member.
        std::vector<T> out(j.size());
        // The list has its full size before the loop, so no element moves while it is read;
        // growing it step by step would break the addresses held by deferred references. An empty
        // list skips the loop and empties the member.
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::fromJson(out[i], j[i], ctx, e)) {
                // A message from deeper down is kept. For a list of number lists, [[1], [2, "x"]]
                // fails with "element 1 is not a number", where 1 is the index in the inner list.
                if (e.empty()) e = "element " + std::to_string(i) + " is not a " + FieldCodec<T>::typeName();
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static constexpr bool numeric = false;
};

// std::vector<bool> packs its elements, so they cannot be read in place.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string typeName() { return "list of bool"; }
    static void toJson(const std::vector<bool>& v, nlohmann::json& j) {
        j = nlohmann::json::array();
        for (bool x : v) j.push_back(x);
    }
    static bool fromJson(std::vector<bool>& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        if (!j.is_array()) return false;
        std::vector<bool> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            bool x = false;
            // Elements follow the rules of a single bool, so [true, 0] reads as true, false.
            if (!FieldCodec<bool>::fromJson(x, j[i], ctx, e)) {
                if (e.empty()) e = "element " + std::to_string(i) + " is not a bool";
                return false;
            }
            out[i] = x;
        }
        v = std::move(out);
        return true;
    }
    static constexpr bool numeric = false;
};

// T is the class that owns the member, which may be a base of the described class. The
// static_casts below are unchecked, so use a field only on a component whose class is T or derives
// from it; fields taken from the component's own classInfo() meet this.
template <class T, class M>
class MemberField : public FieldAccess {
public:
    explicit MemberField(M T::*member)
        : member_(member) {}
    std::string typeName() const override { return FieldCodec<M>::typeName(); }
    void toJson(const Component& c, nlohmann::json& out) const override { FieldCodec<M>::toJson(static_cast<const T&>(c).*member_, out); }
    bool fromJson(Component& c, const nlohmann::json& in, LoadContext& ctx, std::string& error) const override {
        return FieldCodec<M>::fromJson(static_cast<T&>(c).*member_, in, ctx, error);
    }
    bool isNumeric() const override { return FieldCodec<M>::numeric; }
    std::optional<double> getNumber(const Component& c) const override {
        // This has to be if constexpr: codecs with numeric = false have no get or set, and a plain
        // if would not compile for them.
        if constexpr (FieldCodec<M>::numeric)
            return FieldCodec<M>::get(static_cast<const T&>(c).*member_);
        else
            return std::nullopt;
    }
    bool setNumber(Component& c, double d) const override {
        if constexpr (FieldCodec<M>::numeric)
            return FieldCodec<M>::set(static_cast<T&>(c).*member_, d);
        else
            return false;
    }

private:
    // Names a member, not an object, so one MemberField serves every component of the class.
    M T::*member_;
};

template <class T>
template <class M, class U>
requires std::is_base_of_v<U, T>
    ClassBuilder<T>
&ClassBuilder<T>::field(const char* name, M U::*member) {
    // U is deduced from the pointer: for a member inherited from a base, &Derived::x has the type
    // of a pointer into that base. The access object is shared because a derived ClassInfo copies
    // its base's field list, and the copies then point to the same MemberField.
    info_.addField({name, std::make_shared<MemberField<U, M>>(member)});
    return *this;
}

}  // namespace engine
