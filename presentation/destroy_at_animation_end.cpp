/*
 * Destroys the component's object when 动画结束 is called by name, unless it is already destroyed.
 */
#include "presentation/destroy_at_animation_end.h"

#include "platform/core/scene.h"

namespace game {

void Data_动画结束销毁::describe(engine::ClassBuilder<Data_动画结束销毁>& c) {
    c.method("动画结束", &Data_动画结束销毁::动画结束);
}

void Data_动画结束销毁::动画结束() {
    if (!gameObject().destroyed()) scene().destroy(&gameObject());
}

}  // namespace game
