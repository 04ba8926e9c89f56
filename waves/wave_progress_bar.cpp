/*
 * Polls the spawner on each update and turns its wave counters into a fill amount, a wave label
 * and short-lived banners. A change in the wave number is caught by comparing it with the last one
 * seen, which also records how many enemies the wave began with. The fill is worked out from that
 * stored count, so the wave check has to run before it. The three banners share one countdown.
 */
#include "waves/wave_progress_bar.h"

#include <algorithm>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "waves/spawner.h"

namespace game {

namespace {

void 设置显示(const engine::ObjectRef& 物体, bool 显示) {
    if (engine::GameObject* o = 物体.get(); o && o->activeSelf() != 显示) o->setActive(显示);
}

}  // namespace

void Data_UI_波数进度::describe(engine::ClassBuilder<Data_UI_波数进度>& c) {
    using P = Data_UI_波数进度;
    c.field("刷怪器", &P::刷怪器);
    c.field("UI_进度条", &P::UI_进度条);
    c.field("UI_进度填充", &P::UI_进度填充);
    c.field("UI_波数文字", &P::UI_波数文字);
    c.field("UI_一大波横幅", &P::UI_一大波横幅);
    c.field("UI_最后一波横幅", &P::UI_最后一波横幅);
    c.field("UI_开场横幅", &P::UI_开场横幅);
    c.field("开场_提前时间", &P::开场_提前时间);
    c.field("横幅_显示时间", &P::横幅_显示时间);
    c.field("音效_波数开始", &P::音效_波数开始);
    c.field("音效_最后一波", &P::音效_最后一波);
    c.field("状态_已知波数", &P::状态_已知波数);
    c.field("状态_本波总数", &P::状态_本波总数);
    c.field("状态_横幅计时", &P::状态_横幅计时);
    c.field("状态_已开场", &P::状态_已开场);
}

void Data_UI_波数进度::start() {
    设置显示(UI_一大波横幅, false);
    设置显示(UI_最后一波横幅, false);
    设置显示(UI_开场横幅, false);
    update();
}

// Finished waves count whole and the current one by the share already out: wave 3 of 10 with 5 of
// 20 enemies left gives (2 + 0.75) / 10 = 0.275.
float Data_UI_波数进度::判断_进度() const {
    const Data_刷怪器* 刷 = 刷怪器.get();
    if (!刷 || 刷->波数_上限 <= 0 || 刷->波数 < 1) return 0;
    // A wave with a recorded total of zero counts as fully out, which also avoids dividing by
    // zero.
    float 本波 = 1;
    if (状态_本波总数 > 0) 本波 = 1 - static_cast<float>(刷->判断_剩余数量(刷->波数)) / static_cast<float>(状态_本波总数);
    return std::clamp((static_cast<float>(刷->波数 - 1) + 本波) / static_cast<float>(刷->波数_上限), 0.0f, 1.0f);
}

void Data_UI_波数进度::update() {
    const Data_刷怪器* 刷 = 刷怪器.get();
    // No spawner (the sandbox's removes itself) or no waves: nothing to show.
    if (!刷 || 刷->波数_上限 <= 0) {
        设置显示(UI_进度条, false);
        设置显示(UI_一大波横幅, false);
        设置显示(UI_最后一波横幅, false);
        设置显示(UI_开场横幅, false);
        return;
    }
    设置显示(UI_进度条, true);
    // The first countdown runs on battle time, so the warning waits for the start.
    if (刷->波数 == 0 && !状态_已开场 && 刷->波数_时间 <= 开场_提前时间) {
        状态_已开场 = true;
        输出_随机音效(音效_波数开始, scene().random());
        显示横幅(UI_开场横幅.get());
    }
    if (刷->波数 != 状态_已知波数) 更新_新波数(*刷);
    if (engine::Image* 填充 = UI_进度填充.get()) 填充->setFillAmount(判断_进度());
    if (engine::Text* 文字 = UI_波数文字.get()) {
        const std::string 波 = std::to_string(刷->波数) + "/" + std::to_string(刷->波数_上限);
        文字->setText(engine::settings().getInt("设置_英语", 0) == 1 ? "Wave " + 波 : "第 " + 波 + " 波");
    }
    if (状态_横幅计时 > 0) {
        状态_横幅计时 -= scene().time().deltaTime;
        if (状态_横幅计时 <= 0) {
            设置显示(UI_一大波横幅, false);
            设置显示(UI_最后一波横幅, false);
            设置显示(UI_开场横幅, false);
        }
    }
}

void Data_UI_波数进度::更新_新波数(const Data_刷怪器& 刷) {
    // A wave number that went down only resyncs the stored values, without sound or banner.
    const bool 新波 = 刷.波数 > 状态_已知波数;
    状态_已知波数 = 刷.波数;
    状态_本波总数 = 刷.判断_剩余数量(刷.波数);
    if (!新波 || 刷.波数 < 1) return;
    engine::Random& 随机 = scene().random();
    if (刷.波数 == 刷.波数_上限) {
        输出_随机音效(音效_最后一波, 随机);
        显示横幅(UI_最后一波横幅.get());
        return;
    }
    输出_随机音效(音效_波数开始, 随机);
    // Wave numbers start at 1 and the list at 0; waves past its end get no huge-wave banner.
    const size_t i = static_cast<size_t>(刷.波数 - 1);
    if (i < 刷.时间点_一大波攻势.size() && 刷.时间点_一大波攻势[i]) 显示横幅(UI_一大波横幅.get());
}

void Data_UI_波数进度::显示横幅(engine::GameObject* 横幅) {
    设置显示(UI_一大波横幅, false);
    设置显示(UI_最后一波横幅, false);
    设置显示(UI_开场横幅, false);
    // A missing banner still clears the others but leaves the countdown as it was.
    if (!横幅) return;
    横幅->setActive(true);
    状态_横幅计时 = 横幅_显示时间;
}

}  // namespace game
