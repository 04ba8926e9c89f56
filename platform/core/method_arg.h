#pragma once

#include <string>
#include <variant>

namespace engine {

template <class T>
const void* typeTag() {
    static const char tag = 0;
    return &tag;
}

// The one argument of a named method: nothing, a scalar (widget bindings,
// frame events) or a typed struct passed by reference (the damage message's
// ten arguments travel as one struct).
class MethodArg {
public:
    using Scalar = std::variant<std::monostate, bool, int, float, std::string>;

    MethodArg() = default;
    MethodArg(bool v) : scalar_(v) {}
    MethodArg(int v) : scalar_(v) {}
    MethodArg(float v) : scalar_(v) {}
    MethodArg(double v) : scalar_(static_cast<float>(v)) {}
    MethodArg(std::string v) : scalar_(std::move(v)) {}
    MethodArg(const char* v) : scalar_(std::string(v)) {}

    template <class S>
    static MethodArg of(const S& payload) {
        MethodArg a;
        a.payload_ = &payload;
        a.payloadType_ = typeTag<S>();
        return a;
    }

    const Scalar& scalar() const { return scalar_; }
    bool isNone() const { return std::holds_alternative<std::monostate>(scalar_) && !payload_; }

    template <class S>
    const S* payload() const {
        return payloadType_ == typeTag<S>() ? static_cast<const S*>(payload_) : nullptr;
    }

    // Conversions for scalar parameters; false when the argument cannot be read as one.
    bool toBool(bool& out) const;
    bool toInt(int& out) const;
    bool toFloat(float& out) const;
    bool toString(std::string& out) const;

private:
    Scalar scalar_;
    const void* payload_ = nullptr;
    const void* payloadType_ = nullptr;
};

}  // namespace engine
