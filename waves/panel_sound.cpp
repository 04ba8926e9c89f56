/*
 * Compares the panel's visibility with the last one recorded and sounds only when hidden turns to
 * shown; awake takes the first record silently, so a panel visible from the start stays quiet.
 */
#include "waves/panel_sound.h"

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace game {

void Data_UI_面板音效::describe(engine::ClassBuilder<Data_UI_面板音效>& c) {
    c.field("音效_显示", &Data_UI_面板音效::音效_显示);
}

void Data_UI_面板音效::awake() {
    显示中_ = gameObject().activeInHierarchy();
}

void Data_UI_面板音效::onObjectChanged(engine::ObjectChange what) {
    if (what != engine::ObjectChange::Active) return;
    const bool 显示 = gameObject().activeInHierarchy();
    if (显示 && !显示中_) 输出_随机音效(音效_显示, scene().random());
    显示中_ = 显示;
}

}  // namespace game
