#pragma once

#include "combat/sound_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Data_刷怪器;

// Shows the player where the battle stands: a bar that fills as the waves
// are released (within a wave, as its enemies come out), the wave number,
// and a banner with a horn when a wave starts: "final wave" for the battle's
// last one, "a huge wave" for a wave the timetable marks as huge; and before
// the first wave, a warning that the zombies are coming.
class Data_UI_波数进度 : public engine::Component {
    ENGINE_COMPONENT(Data_UI_波数进度, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_波数进度>& c);

    engine::Ref<Data_刷怪器> 刷怪器;
    engine::ObjectRef UI_进度条;  // hidden while there are no waves to show
    engine::Ref<engine::Image> UI_进度填充;
    engine::Ref<engine::Text> UI_波数文字;
    engine::ObjectRef UI_一大波横幅;
    engine::ObjectRef UI_最后一波横幅;
    engine::ObjectRef UI_开场横幅;  // "the zombies are coming", before the first wave
    float 开场_提前时间 = 5;        // seconds of battle time before the first wave
    float 横幅_显示时间 = 3.5f;     // seconds of scaled time; a pause does not hold it
    音效列表 音效_波数开始;
    音效列表 音效_最后一波;
    int 状态_已知波数 = 0;
    int 状态_本波总数 = 0;  // enemies of the current wave when it started
    float 状态_横幅计时 = 0;
    bool 状态_已开场 = false;  // the opening warning was shown

    // 0 before the first wave, 1 once the last wave is all out.
    float 判断_进度() const;

    void start() override;
    void update() override;

private:
    void 更新_新波数(const Data_刷怪器& 刷);
    void 显示横幅(engine::GameObject* 横幅);
};

}  // namespace game
