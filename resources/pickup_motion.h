#pragma once

#include "platform/core/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The motions sun and chlorophyll share; the two pickup components differ
// only in the purse field, the counter and the flight factor, so each keeps
// its own fields and hands them here. 步长 is battle time: game speed × dt.
class 拾取运动 {
public:
    拾取运动() = delete;

    // The glow turns 60 degrees per second of battle time.
    static void 转动光芒(engine::SpriteRenderer* 光芒, float 步长);
    // Moves by the speeds; true when the pickup went below its landing y
    // (it is then placed on it).
    static bool 移动并落地(engine::Transform& t, float x速度, float y速度, float y落点, float 步长);
    // Gravity of 12 units/s² and a sideways drag of 4 units/s² that stops at 0.
    static void 重力与阻力(float& x速度, float& y速度, float 步长);
    // Closes the fraction f (clamped to 0..1) of the way to the target; true
    // once within one unit of it.
    static bool 飞向(engine::Transform& t, engine::Vec2 目标, float f);
    // The world point under the centre of a counter widget.
    static engine::Vec2 计数器世界位置(const engine::Text& 计数器);
    // Switches off every collider volume of the pickup, so the pointer
    // cannot pick it up again.
    static void 关闭碰撞体(engine::GameObject& 物体);
    // From pick-up on, the pickup is drawn by its counter's feedback, in
    // front of the card bar: its own pictures hide.
    static void 交给计数器(engine::GameObject& 物体, const engine::Text* 计数器, int 值, engine::SpriteRenderer* 核心, engine::SpriteRenderer* 光芒);
};

}  // namespace game
