#pragma once

#include "platform/core/math.h"

namespace engine {
class Scene;
}

namespace game {

// Whether a logical screen point lies on a widget of a screen canvas that
// catches the pointer, as of the UI's last layout: a tap on a button or panel
// must not also reach the board beneath it. Before any layout (headless runs
// without widgets) nothing is hit.
bool 判断_指针在界面上(const engine::Scene& 场景, engine::Vec2 屏幕点);

}  // namespace game
