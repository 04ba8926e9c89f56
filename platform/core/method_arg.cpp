/*
 * Reads the scalar held by a method argument as the type a method wants. Each conversion tries the
 * variant's alternatives in turn, assigns and returns true on a match, and returns false when the
 * value cannot be read that way. Text becomes a number through one strict parser.
 */
#include "platform/core/method_arg.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
// The whole text must be one finite number: "1.5" passes, while "1.5x", "inf" and the empty string
// fail and leave out untouched.
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    // strtof sets errno on a range error but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (errno != 0 || end == s.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

bool MethodArg::toBool(bool& out) const {
    if (auto* b = std::get_if<bool>(&scalar_)) return out = *b, true;
    if (auto* i = std::get_if<int>(&scalar_)) return out = *i != 0, true;
    if (auto* f = std::get_if<float>(&scalar_)) return out = *f != 0, true;
    if (auto* s = std::get_if<std::string>(&scalar_)) {
        if (*s == "true" || *s == "1") return out = true, true;
        if (*s == "false" || *s == "0") return out = false, true;
    }
    return false;
}

bool MethodArg::toInt(int& out) const {
    if (auto* b = std::get_if<bool>(&scalar_)) return out = *b ? 1 : 0, true;
    if (auto* i = std::get_if<int>(&scalar_)) return out = *i, true;
    // A float drops its fraction (2.7 gives 2), but text must be whole: "2.0" gives 2 and "2.7"
    // fails.
    if (auto* f = std::get_if<float>(&scalar_)) return out = static_cast<int>(*f), true;
    if (auto* s = std::get_if<std::string>(&scalar_)) {
        float v;
        if (!parseFloat(*s, v) || std::floor(v) != v) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool MethodArg::toFloat(float& out) const {
    if (auto* b = std::get_if<bool>(&scalar_)) return out = *b ? 1.0f : 0.0f, true;
    if (auto* i = std::get_if<int>(&scalar_)) return out = static_cast<float>(*i), true;
    if (auto* f = std::get_if<float>(&scalar_)) return out = *f, true;
    if (auto* s = std::get_if<std::string>(&scalar_)) return parseFloat(*s, out);
    return false;
}

bool MethodArg::toString(std::string& out) const {
    if (auto* s = std::get_if<std::string>(&scalar_)) return out = *s, true;
    if (auto* b = std::get_if<bool>(&scalar_)) return out = *b ? "true" : "false", true;
    if (auto* i = std::get_if<int>(&scalar_)) return out = std::to_string(*i), true;
    if (auto* f = std::get_if<float>(&scalar_)) return out = std::to_string(*f), true;
    // No scalar reads as empty text and counts as success, also for an argument that carries only
    // a payload.
    if (std::holds_alternative<std::monostate>(scalar_)) return out.clear(), true;
    return false;
}

}  // namespace engine
