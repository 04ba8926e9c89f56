/*
 * Names a JSON value's kind for messages; integers are tested before numbers because they pass
 * both tests.
 */
#include "platform/core/field_codec.h"

namespace engine {

std::string jsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "a list";
    return "an object";
}

}  // namespace engine
