/*
 * Turns a world height into an integer draw order, bounded so that the conversion is defined for
 * every float: y 1.5 gives -150, y -2 gives 200.
 */
#include "presentation/draw_order.h"

#include <cmath>

namespace game {

int 截断取整(float v) {
    if (!std::isfinite(v)) return 0;
    constexpr float k上限 = 2.0e9f;
    if (v > k上限) return static_cast<int>(k上限);
    if (v < -k上限) return -static_cast<int>(k上限);
    return static_cast<int>(v);
}

int 判断_绘制顺序(float y) {
    return 截断取整(-100.0f * y);
}

}  // namespace game
