#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Toggle;
}

namespace game {

// The main menu's component (also used by the level select for its scene
// buttons): shows the chosen language on two toggles, changes the language by
// reloading the scene, and switches to other scenes.
class Manager_主界面UI管理器 : public engine::Component {
    ENGINE_COMPONENT(Manager_主界面UI管理器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Manager_主界面UI管理器>& c);

    // While set, language changes are ignored: the start's own toggle switches
    // raise change events too.
    bool 状态_语言设定 = true;
    engine::Ref<engine::Toggle> UI_选项框_语言_简体中文;
    engine::Ref<engine::Toggle> UI_选项框_语言_English;

    // Bound to the two toggles' change events with a fixed a: 0 Chinese, 1 English.
    void 事件_语言切换(int a);
    // Bound to the menu's buttons with a scene name.
    void 事件_场景切换(std::string S);

    void start() override;
};

}  // namespace game
