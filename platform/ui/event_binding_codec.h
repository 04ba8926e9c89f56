#pragma once

// How an EventBinding is read from data. Include in the .cpp that describes a
// widget with binding fields, after field_codec.h.

#include "platform/core/field_codec.h"
#include "platform/ui/event_binding.h"

namespace engine {

template <>
struct FieldCodec<EventBinding> {
    static std::string typeName();
    static void toJson(const EventBinding& v, nlohmann::json& j);
    // The target must be an object of the same scene or template with a
    // component that has the method; that is checked when the tree's
    // references are resolved.
    static bool fromJson(EventBinding& v, const nlohmann::json& j, LoadContext& ctx, std::string& error);
    static constexpr bool numeric = false;
};

}  // namespace engine
