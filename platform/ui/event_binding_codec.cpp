/*
 * Converts event bindings to and from JSON. Reading has two stages: fromJson() checks the shape
 * and builds a local binding, then hands the object paths to the load context, whose callbacks
 * fill in the references later. Writing uses the stored path texts and not the references, so a
 * binding whose target never resolved still writes its path.
 */
#include "platform/ui/event_binding_codec.h"

#include <limits>

namespace engine {
namespace {
bool hasMethod(const GameObject& o, MethodId m) {
    for (auto& c : o.components())
        if (c->classInfo().findMethod(m)) return true;
    return false;
}

bool readArg(const nlohmann::json& a, EventBinding& b, std::string& error) {
    // A null arg counts as none: hasArg stays false and firing passes the widget's own value.
    if (a.is_null()) return true;
    if (a.is_boolean()) {
        b.arg = MethodArg(a.get<bool>());
    } else if (a.is_number_integer()) {
        // Integers are tested before is_number(), which is true for them too and would turn 3 into
        // a float. The value is read wide first, so 3000000000 is refused and not cut down to an
        // int.
        long long v = a.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            error = "arg " + a.dump() + " is out of the integer range";
            return false;
        }
        b.arg = MethodArg(static_cast<int>(v));
    } else if (a.is_number()) {
        b.arg = MethodArg(a.get<float>());
    } else if (a.is_string()) {
        b.arg = MethodArg(a.get<std::string>());
    } else if (a.is_object()) {
        auto it = a.find("object");
        if (a.size() != 1 || it == a.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = "an object arg is written {\"object\": \"<path>\"}";
            return false;
        }
        // hasArg stays false here; EventBinding::fire() looks at argIsObject first.
        b.argIsObject = true;
        b.argObjectPath = it->get<std::string>();
        return true;
    } else {
        error = "arg must be a bool, a number, a string or {\"object\": \"<path>\"}, not " + jsonTypeName(a);
        return false;
    }
    b.hasArg = true;
    return true;
}
}  // namespace

std::string FieldCodec<EventBinding>::typeName() {
    return "event binding {\"target\": <object path>, \"method\": <name>, \"arg\": <optional value>}";
}

void FieldCodec<EventBinding>::toJson(const EventBinding& v, nlohmann::json& j) {
    j = nlohmann::json::object();
    j["target"] = v.targetPath;
    j["method"] = v.method.str();
    if (v.argIsObject) {
        j["arg"] = {{"object", v.argObjectPath}};
    } else if (v.hasArg) {
        std::visit(
            [&j](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                // An empty scalar has no JSON value of its own; null reads back as no arg.
                if constexpr (std::is_same_v<S, std::monostate>)
                    j["arg"] = nullptr;
                else
                    j["arg"] = s;
            },
            v.arg.scalar());
    }
}

bool FieldCodec<EventBinding>::fromJson(EventBinding& v, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) return false;
    // Refusing unknown keys makes a misspelt "args" an error, where it would otherwise be dropped
    // in silence.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
            error = "unknown key '" + it.key() + "' in an event binding (target, method, arg)";
            return false;
        }
    }
    auto target = j.find("target");
    auto method = j.find("method");
    if (target == j.end() || !target->is_string() || target->get<std::string>().empty()) {
        error = "an event binding needs \"target\": the path of an object";
        return false;
    }
    if (method == j.end() || !method->is_string() || method->get<std::string>().empty()) {
        error = "an event binding needs \"method\": the name of a method";
        return false;
    }
    EventBinding b;
    b.targetPath = target->get<std::string>();
    b.method = MethodId(method->get<std::string>());
    if (auto arg = j.find("arg"); arg != j.end() && !readArg(*arg, b, error)) return false;

    // Moved into place before the callbacks are made, since they write through a reference to v.
    // It must stay at this address until they have run.
    v = std::move(b);
    MethodId m = v.method;
    // False from the callback means the path led to no object or to one whose components lack the
    // method; the last argument words what was expected.
    ctx.deferObject(
        v.targetPath,
        [&v, m](GameObject* o) {
            if (!o || !hasMethod(*o, m)) return false;
            v.target = ObjectRef(o);
            return true;
        },
        "an object with a component that has the method " + m.str());
    if (v.argIsObject) {
        ctx.deferObject(
            v.argObjectPath,
            [&v](GameObject* o) {
                if (!o) return false;
                v.argObject = ObjectRef(o);
                return true;
            },
            "an object (the event's arg)");
    }
    return true;
}

}  // namespace engine
