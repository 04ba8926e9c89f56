/*
 * Destroys the component's object when 动画结束 is called by name; repeated calls on a destroyed
 * object do nothing.
 */
#include "presentation/animation_control.h"

#include "platform/core/scene.h"

namespace game {

void Data_动画控制::describe(engine::ClassBuilder<Data_动画控制>& c) {
    c.method("动画结束", &Data_动画控制::动画结束);
}

void Data_动画控制::动画结束() {
    if (!gameObject().destroyed()) scene().destroy(&gameObject());
}

}  // namespace game
