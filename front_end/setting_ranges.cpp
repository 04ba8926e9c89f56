#include "front_end/setting_ranges.h"

#include "combat/comfort_options.h"
#include "platform/data/settings.h"
#include "waves/spawner.h"

namespace game {

void registerSettingRanges() {
    using Range = engine::Settings::Range;
    const double 关卡数 = Data_刷怪器::k最大波数;
    // Every win unlocks one more, so a long career passes the last level:
    // beyond it everything is unlocked, which the last level says as well.
    engine::Settings::declareRange("UnlockLevel", Range{true, 1, 关卡数, true});
    engine::Settings::declareRange("EnemyNum", Range{true, 1, 关卡数, false});
    for (const char* 音量 : {"设置_音效", "设置_音乐"}) engine::Settings::declareRange(音量, Range{false, 0, 1, false});
    for (const char* 开关 : {"设置_英语", "设置_显示生命值", "设置_显示种植", "设置_显示伤害", "设置_显示效果"}) engine::Settings::declareRange(开关, Range{true, 0, 1, false});
    for (const char* 开关 : 舒适选项::k键) engine::Settings::declareRange(开关, Range{true, 0, 1, false});
}

}  // namespace game
