#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// While a planting card is held, a faint picture of its unit stands on the
// cell under the pointer where the card could be used, so the player sees
// what goes where before letting go. It stands in for that cell's marker:
// the marker's renderer is switched off while the preview covers it (a faint
// picture over a marker reads as one under it), and on again when the
// preview moves on or goes.
class Data_种植预览 : public engine::Component {
    ENGINE_COMPONENT(Data_种植预览, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_种植预览>& c);

    engine::Ref<engine::SpriteRenderer> 图像_预览;
    float 属性_透明度 = 0.55f;
    float 属性_高度 = 1.5f;                               // world units the picture is scaled to
    engine::Ref<engine::SpriteRenderer> 状态_遮住的标记;  // the marker switched off

    void update() override;
    void onDestroy() override;

private:
    void 遮住(engine::SpriteRenderer* 标记);
};

}  // namespace game
