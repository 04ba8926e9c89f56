/*
 * Holds the stateless motion steps of a pickup: glow, throw, landing, flight and hand-over to the
 * counter. Each works only on what it is passed, so the caller keeps the speeds and decides the
 * order of calls.
 */
#include "resources/pickup_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards_ui/counter_feedback.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace game {

void 拾取运动::转动光芒(engine::SpriteRenderer* 光芒, float 步长) {
    if (!光芒) return;
    engine::Transform& t = 光芒->transform();
    t.setLocalRotation(std::fmod(t.localRotation() + 60 * 步长, 360.0f));
}

bool 拾取运动::移动并落地(engine::Transform& t, float x速度, float y速度, float y落点, float 步长) {
    t.translateWorld({x速度 * 步长, y速度 * 步长});
    const engine::Vec2 p = t.position();
    // Resting exactly on the landing y does not count as landing; only going below it does.
    if (p.y >= y落点) return false;
    t.setPosition({p.x, y落点});
    t.setLocalZ(0);
    return true;
}

void 拾取运动::重力与阻力(float& x速度, float& y速度, float 步长) {
    y速度 += -12 * 步长;
    const float 阻力 = 4 * 步长;
    // Without this test a small speed would swing around 0 for ever. With a 0.1 s step the drag is
    // 0.4, so a speed of 1 goes to 0.6, 0.2 and then 0.
    if (std::fabs(x速度) < 阻力)
        x速度 = 0;
    else
        x速度 += x速度 > 0 ? -阻力 : 阻力;
}

bool 拾取运动::飞向(engine::Transform& t, engine::Vec2 目标, float f) {
    // A long frame can ask for more than the whole way: 4 × 0.5 s gives 2, which would overshoot
    // the target by the full distance.
    f = std::clamp(f, 0.0f, 1.0f);
    const engine::Vec2 p = t.position();
    const engine::Vec2 新 = p + (目标 - p) * f;
    t.setPosition(新);
    t.setLocalZ(0);
    return engine::distance(新, 目标) < 1;
}

engine::Vec2 拾取运动::计数器世界位置(const engine::Text& 计数器) {
    const engine::Vec2 屏幕 = 计数器.canvasRect().center();
    if (const engine::Camera* 镜头 = engine::Camera::mainIn(计数器.scene())) return 镜头->screenToWorld(屏幕);
    return engine::Camera::screenToWorld(屏幕, {0, 0}, 6);
}

void 拾取运动::交给计数器(engine::GameObject& 物体, const engine::Text* 计数器, int 值, engine::SpriteRenderer* 核心, engine::SpriteRenderer* 光芒) {
    Data_UI_计数器反馈* 反馈 = Data_UI_计数器反馈::of(计数器);
    // Without a feedback component the pictures stay on, so the pickup itself remains visible
    // during its flight.
    if (!反馈) return;
    反馈->事件_出发(物体, 值, 核心 ? 核心->picture.get() : nullptr);
    if (核心) 核心->setEnabled(false);
    if (光芒) 光芒->setEnabled(false);
}

void 拾取运动::关闭碰撞体(engine::GameObject& 物体) {
    std::vector<engine::BoxVolume*> 碰撞体;
    物体.getComponentsInChildren(碰撞体);
    for (engine::BoxVolume* v : 碰撞体) v->setEnabled(false);
}

}  // namespace game
