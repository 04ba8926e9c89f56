/*
 * Starts a skeleton animation and destroys the object on its "DEATH" event; without a skeleton,
 * start does nothing.
 */
#include "presentation/effect_animation.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace game {

void Data_效果动画主属性::describe(engine::ClassBuilder<Data_效果动画主属性>& c) {
    c.field("Data_Arm", &Data_效果动画主属性::Data_Arm);
    c.field("属性_初始动画", &Data_效果动画主属性::属性_初始动画);
}

void Data_效果动画主属性::start() {
    engine::SkeletonAnimation* s = Data_Arm.get();
    if (!s) return;
    // The listener holds a Ref instead of a bare this, because the skeleton may still call it once
    // this component is gone.
    const engine::Ref<Data_效果动画主属性> 自身(this);
    s->addEventListener([自身](const std::string& 事件, const std::string&) {
        Data_效果动画主属性* e = 自身.get();
        if (e && 事件 == "DEATH") e->scene().destroy(&e->gameObject());
    });
    // Played only after the listener is in place, so an early event is not missed.
    s->fadeIn(0, 属性_初始动画);
}

}  // namespace game
