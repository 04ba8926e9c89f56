#include "front_end/main_menu_ui_manager.h"

#include "front_end/advert_language.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/toggle.h"

namespace game {

void Manager_主界面UI管理器::describe(engine::ClassBuilder<Manager_主界面UI管理器>& c) {
    using M = Manager_主界面UI管理器;
    c.field("状态_语言设定", &M::状态_语言设定);
    c.field("UI_选项框_语言_简体中文", &M::UI_选项框_语言_简体中文);
    c.field("UI_选项框_语言_English", &M::UI_选项框_语言_English);
    c.method("事件_语言切换", &M::事件_语言切换);
    c.method("事件_场景切换", &M::事件_场景切换);
}

void Manager_主界面UI管理器::start() {
    const bool 英语 = engine::settings().getInt("设置_英语", 0) == 1;
    // The chosen toggle is switched on first: in a group that refuses to let
    // its last member go off, switching the other one off alone would fail.
    engine::Toggle* 选中 = (英语 ? UI_选项框_语言_English : UI_选项框_语言_简体中文).get();
    engine::Toggle* 未选 = (英语 ? UI_选项框_语言_简体中文 : UI_选项框_语言_English).get();
    if (选中) 选中->setIsOn(true);
    if (未选) 未选->setIsOn(false);
    状态_语言设定 = false;

    // The menu is the first screen: stored volumes and the language reach the
    // music and the advert tips before any battle has set them.
    engine::AudioSystem::current().setMusicVolume(engine::settings().getFloat("设置_音乐", 1));
    // "设置_音效" is applied by each sound object (its volume is the setting × 0.5);
    // applying it to the effects bus too would square it.
    广告语言_同步();
}

void Manager_主界面UI管理器::事件_语言切换(int a) {
    if (状态_语言设定) return;
    if (a != 0 && a != 1) {
        engine::log::warning("事件_语言切换: language " + std::to_string(a) + " is neither 0 (Chinese) nor 1 (English); ignored");
        return;
    }
    // Both toggles are bound with their own fixed value, and a toggle that goes
    // off raises its event too: only the one now on speaks, or choosing Chinese
    // could end by storing English, depending on which event comes last.
    const engine::Toggle* 开关 = (a == 1 ? UI_选项框_语言_English : UI_选项框_语言_简体中文).get();
    if (开关 && !开关->isOn) return;
    engine::settings().setInt("设置_英语", a);
    scene().requestLoad(scene().name());
}

void Manager_主界面UI管理器::事件_场景切换(std::string S) {
    engine::AdService::current().showGameStart();
    scene().requestLoad(std::move(S));
}

}  // namespace game
