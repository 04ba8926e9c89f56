#include "presentation/camera_manager.h"

#include <algorithm>
#include <cmath>

#include "combat/comfort_options.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace game {

void Manager_镜头管理器::describe(engine::ClassBuilder<Manager_镜头管理器>& c) {
    c.field("位置", &Manager_镜头管理器::位置);
    c.method("震动", &Manager_镜头管理器::震动);
}

void Manager_镜头管理器::awake() {
    GetMannger = this;
    // A shake that comes before the start must not throw the camera to the origin.
    位置 = transform().position();
}

void Manager_镜头管理器::start() {
    位置 = transform().position();
}

void Manager_镜头管理器::update() {
    const engine::Vec2 p = transform().position();
    const engine::Vec2 差 = 位置 - p;
    if (差.x * 差.x + 差.y * 差.y >= 1e-10f) {
        const float dt = scene().time().deltaTime;
        transform().setPosition(p + 差 * std::clamp(5 * dt, 0.0f, 1.0f));
    }
}

void Manager_镜头管理器::震动(float a) {
    // Drawn even when the player turned shakes off, so that the battle's
    // random numbers, and with them the battle, stay the same.
    const float v = scene().random().range(-1.0f, 1.0f);
    if (舒适选项::当前().关闭震动) return;
    if (std::fabs(v) > 0.00001f)
        transform().setPosition(v > 0 ? 位置 + engine::Vec2(0, a) : 位置 - engine::Vec2(0, a));
    else
        transform().setPosition(位置);
}

}  // namespace game
