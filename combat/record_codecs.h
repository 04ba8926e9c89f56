/*
 * Converts fixed-length arrays and the collision type to and from JSON. An array passes each
 * element to that element's own codec; a collision type is written as a number but read as a
 * number or a name. A refused value returns false and leaves the member unchanged.
 */
#pragma once

// Field codecs for the unit record's own member types. Include after
// platform/core/field_codec.h, in .cpp files only.

#include <array>
#include <string>

#include "combat/collision_type.h"
#include "platform/core/field_codec.h"

namespace engine {

// A fixed-length list (the record's four display colours): exactly N entries.
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string typeName() { return "list of " + std::to_string(N) + " " + FieldCodec<T>::typeName(); }
    static void toJson(const std::array<T, N>& v, nlohmann::json& j) {
        j = nlohmann::json::array();
        for (const T& x : v) {
            nlohmann::json e;
            FieldCodec<T>::toJson(x, e);
            j.push_back(std::move(e));
        }
    }
    static bool fromJson(std::array<T, N>& v, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
        // With N = 4, a list of three or five entries is refused whole.
        if (!j.is_array() || j.size() != N) return false;
        std::array<T, N> out = v;  // a bad element leaves the member as it was
        for (size_t i = 0; i < N; ++i)
            if (!FieldCodec<T>::fromJson(out[i], j[i], ctx, e)) {
                // A message already written by the element's codec is kept; the index is named
                // only when there is none.
                if (e.empty()) e = "element " + std::to_string(i) + " is not a " + FieldCodec<T>::typeName();
                return false;
            }
        v = out;
        return true;
    }
    static constexpr bool numeric = false;
};

// Collision types by number (0..6) or by name ("地面"); anything else is refused.
template <>
struct FieldCodec<game::单位_碰撞类型> {
    // A name's position is cast straight to the enum, so the order must follow the enum's values:
    // index 4 is 低空.
    static constexpr const char* kNames[] = {"地面", "低矮", "伏地", "潜地", "低空", "飞行", "无"};
    static constexpr int kCount = 7;
    static std::string typeName() { return "collision type 0..6 (0 地面, 1 低矮, 2 伏地, 3 潜地, 4 低空, 5 飞行, 6 无)"; }
    static void toJson(const game::单位_碰撞类型& v, nlohmann::json& j) { j = static_cast<int>(v); }
    static bool fromJson(game::单位_碰撞类型& v, const nlohmann::json& j, LoadContext&, std::string& e) {
        if (j.is_string()) {
            for (int i = 0; i < kCount; ++i)
                if (j.get<std::string>() == kNames[i]) return v = static_cast<game::单位_碰撞类型>(i), true;
            e = "expected " + typeName() + ", got unknown name '" + j.get<std::string>() + "'";
            return false;
        }
        // A JSON 2.0 is a floating-point number and is refused here, although set accepts 2.0.
        if (!j.is_number_integer()) return false;
        long long x = j.get<long long>();
        if (x < 0 || x >= kCount) {
            e = "expected " + typeName() + ", got " + std::to_string(x);
            return false;
        }
        v = static_cast<game::单位_碰撞类型>(x);
        return true;
    }
    static constexpr bool numeric = true;
    static double get(const game::单位_碰撞类型& v) { return static_cast<int>(v); }
    static bool set(game::单位_碰撞类型& v, double d) {
        // The negated range test also refuses NaN, and it runs before the cast because converting
        // an out-of-range double to int is undefined. 2.5 is in range but differs from its
        // truncated 2, so it is refused.
        if (!(d >= 0 && d < kCount) || d != static_cast<int>(d)) return false;
        return v = static_cast<game::单位_碰撞类型>(static_cast<int>(d)), true;
    }
};

}  // namespace engine
