#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

// The camera's own component: a shake throws the camera up or down by the
// amplitude and lets it ease back to its rest position. Runs on the engine's
// scaled frame time, not on the game speed. One per battle scene.
class Manager_镜头管理器 : public engine::Component {
    ENGINE_COMPONENT(Manager_镜头管理器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Manager_镜头管理器>& c);

    // The instance, set when its object is created (the name is the one the
    // callers know).
    static inline engine::Ref<Manager_镜头管理器> GetMannger;

    engine::Vec2 位置;  // rest position, taken at start

    // a: world units. A new shake starts from the rest position, so shakes in
    // one frame do not add up. With shakes turned off in the settings the
    // camera stays where it is.
    void 震动(float a);

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
