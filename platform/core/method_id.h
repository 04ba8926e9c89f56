#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// An interned name (messages, schedules, widget bindings, frame events).
// Interning happens once where data meets code; sending compares integers.
class MethodId {
public:
    MethodId() = default;
    explicit MethodId(std::string_view name) : value_(intern(name)) {}
    MethodId(const char* name) : MethodId(std::string_view(name)) {}

    uint32_t value() const { return value_; }
    const std::string& str() const;
    bool isNull() const { return value_ == 0; }
    bool operator==(const MethodId&) const = default;

private:
    static uint32_t intern(std::string_view name);
    uint32_t value_ = 0;
};

}  // namespace engine
