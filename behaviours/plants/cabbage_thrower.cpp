/*
 * Supplies the thrower base with this plant's animation table, including three attack variants,
 * and binds its attack sounds and projectile template to field names; the rest is inherited.
 */
#include "behaviours/plants/cabbage_thrower.h"

#include "platform/core/field_codec.h"

namespace game {
namespace {

constexpr 动画规格 k动画表[] = {
    {"redy", 1, 动画计时::移动},
    {"stand", 1, 动画计时::移动},
    {"attack", 3, 动画计时::攻击},
    {"hit", 1, 动画计时::移动},
    {"bhit", 1, 动画计时::移动},
    {"yj", 1, 动画计时::移动},
    {"death", 1, 动画计时::移动},
};

}  // namespace

void AI_卷心菜投手::describe(engine::ClassBuilder<AI_卷心菜投手>& c) {
    c.field("音效_攻击", &AI_卷心菜投手::音效_攻击);
    c.field("物体_子弹", &AI_卷心菜投手::物体_子弹);
}

std::span<const 动画规格> AI_卷心菜投手::动画表() const {
    return k动画表;
}

}  // namespace game
