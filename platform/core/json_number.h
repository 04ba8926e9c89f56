#pragma once

// Numbers from JSON held by the type that will keep them: an integer must fit
// its type before it is narrowed, a float must be finite as that float. The
// JSON library would otherwise wrap 2^64-1 to -1 and turn 1e39 into inf.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace engine {

// Whether d lies in I's range (d finite and whole is checked by the caller).
template <class I>
bool wholeFitsInteger(double d) {
    // The bounds of 64-bit types are not doubles; compare against 2^bits.
    const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double lower = std::is_signed_v<I> ? -upper : 0.0;
    return d >= lower && d < upper;
}

// An integer (or a whole number written as a float) that fits I.
template <class I>
bool jsonInteger(const nlohmann::json& j, I& out) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const std::int64_t x = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (x < static_cast<std::int64_t>(std::numeric_limits<I>::min()) || x > static_cast<std::int64_t>(std::numeric_limits<I>::max())) return false;
        } else {
            if (x < 0 || static_cast<std::uint64_t>(x) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        }
        out = static_cast<I>(x);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || !wholeFitsInteger<I>(d)) return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

// A number that is finite as F (1e39 is not a float).
template <class F>
bool finiteAs(double d) {
    static_assert(std::is_floating_point_v<F>);
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
}

template <class F>
bool jsonNumber(const nlohmann::json& j, F& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!finiteAs<F>(d)) return false;
    out = static_cast<F>(d);
    return true;
}

// A double in I's range, for numeric edits that end in an integer member.
template <class I>
bool doubleToInteger(double d, I& out) {
    if (!std::isfinite(d)) return false;
    d = std::trunc(d);
    if (!wholeFitsInteger<I>(d)) return false;
    out = static_cast<I>(d);
    return true;
}

}  // namespace engine
