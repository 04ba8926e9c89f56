#pragma once

namespace game {

// What a sun pickup is doing; selects its per-frame motion.
enum class 类型_阳光类型 { 生产 = 0,
                           天降 = 1,
                           收集 = 2 };

// The same three values for chlorophyll.
enum class 类型_叶绿素类型 { 生产 = 0,
                             天降 = 1,
                             收集 = 2 };

}  // namespace game
