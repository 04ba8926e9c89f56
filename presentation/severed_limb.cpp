/*
 * Throws a severed part: the object itself slides sideways at ground level while the 图像 object is
 * moved up and down and spun. start draws the random speeds, and update moves, slows, fades and
 * finally destroys it, or bounces the image off the ground. Movement and lifetime run on game
 * time, the slowing on the scene's frame time.
 */
#include "presentation/severed_limb.h"

#include <algorithm>

#include "combat/game_manager.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/draw_order.h"

namespace game {

void Data_断肢主属性::describe(engine::ClassBuilder<Data_断肢主属性>& c) {
    c.field("图像", &Data_断肢主属性::图像);
    c.field("尺寸", &Data_断肢主属性::尺寸);
    c.field("Y落点", &Data_断肢主属性::Y落点);
    c.field("Y速度", &Data_断肢主属性::Y速度);
    c.field("Y厚度", &Data_断肢主属性::Y厚度);
    c.field("X速度", &Data_断肢主属性::X速度);
    c.field("R速度", &Data_断肢主属性::R速度);
    c.field("生命周期", &Data_断肢主属性::生命周期);
    c.field("落地次数", &Data_断肢主属性::落地次数);
}

void Data_断肢主属性::start() {
    engine::Random& r = scene().random();
    Y速度 = r.range(3.0f, 5.0f);
    X速度 = r.range(-4.0f, 4.0f);
    // The sign is drawn apart from the amount, so the spin starts at 200 or more in either
    // direction, not near zero.
    const float 符号 = r.range(-1.0f, 1.0f);
    const float 转速 = static_cast<float>(r.range(200, 400));
    R速度 = 符号 > 0 ? 转速 : -转速;
}

void Data_断肢主属性::update() {
    const float dt = scene().time().deltaTime;
    const float 帧 = Manager_游戏管理器::判断_游戏帧时间();
    engine::GameObject* 图 = 图像.get();
    // Sorted by this object's height, not the image's: the toss does not change what the limb
    // draws over.
    if (图)
        if (auto* sprite = 图->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 判断_绘制顺序(transform().position().y) + 100;
    transform().translateWorld({X速度 * 尺寸 * 帧, 0});
    if (图) {
        图->transform().translateWorld({0, Y速度 * 尺寸 * 帧});
        图->transform().setLocalRotation(图->transform().localRotation() + R速度 * 帧);
    }
    Y速度 += -16 * 帧;
    // The easing ignores the game speed: a paused limb still stops turning.
    const float 缓 = std::clamp(3 * dt, 0.0f, 1.0f);
    // At dt 0.02 each update takes off 6 % of the speed; the clamp keeps a long frame from
    // reversing it.
    X速度 -= X速度 * 缓;
    R速度 -= R速度 * 缓;
    // Lifetime runs down 1.5 per second of game time, so the fade below 1 lasts about two thirds
    // of a second.
    生命周期 -= 1.5f * 帧;
    if (图 && 生命周期 <= 1)
        if (auto* sprite = 图->getComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, std::max(0.0f, 生命周期)};
    if (生命周期 <= 0) {
        scene().destroy(&gameObject());
        return;
    }
    if (!图) return;
    // The image's rest height, in world units; the thickness grows with 尺寸 as the speeds do.
    const float 地面 = Y落点 + Y厚度 * 尺寸;
    const engine::Vec2 p = 图->transform().position();
    if (p.y < 地面) {
        图->transform().setPosition({p.x, 地面});
        ++落地次数;
        // The first landing bounces at 3, the second at 1.5. Later ones give no new speed, and the
        // line above simply puts the image back on the ground each time it sinks.
        if (落地次数 == 1) Y速度 = 3;
        if (落地次数 == 2) Y速度 = 1.5f;
    }
}

}  // namespace game
