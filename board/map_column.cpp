/*
 * Keeps a list of the units inside a column volume and once a second grants the green-belt status
 * to a long enough run of same-named leaf plants. Trigger events maintain the list, and the
 * scheduled scan only reads it. The scan does nothing until the battle UI manager's passive flag
 * is set, which happens when the matching card is carried into battle.
 */
#include "board/map_column.h"

#include <string>

#include "board/effect_follower_link.h"
#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/template.h"
#include "platform/physics/box_volume.h"

namespace game {

namespace {

constexpr int k绿化带数量 = 6;
// Longer than the one-second scan interval, so each grant outlasts the wait for the next scan.
constexpr float k绿化带时间 = 3;

}  // namespace

void Data_地图列主属性::describe(engine::ClassBuilder<Data_地图列主属性>& c) {
    c.field("单位集", &Data_地图列主属性::单位集);
    // start() schedules the scan by this name, so the two strings must match.
    c.method("更新_目标集判断", &Data_地图列主属性::更新_目标集判断);
}

void Data_地图列主属性::start() {
    scene().invokeRepeating(*this, engine::MethodId("更新_目标集判断"), 1, 1);
}

void Data_地图列主属性::onTriggerEnter(engine::BoxVolume& other) {
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (!单位) return;
    // A unit destroyed inside the column sends no exit: drop such entries
    // here, or the list grows with every zombie killed in the column.
    std::erase_if(单位集, [](const engine::Ref<Data_单位主属性>& r) { return !r.get(); });
    单位集.emplace_back(单位);
}

void Data_地图列主属性::onTriggerExit(engine::BoxVolume& other) {
    Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (!单位) return;
    const engine::Ref<Data_单位主属性> 键(单位);
    for (auto it = 单位集.begin(); it != 单位集.end(); ++it)
        if (*it == 键) {
            单位集.erase(it);
            return;
        }
}

void Data_地图列主属性::更新_目标集判断() {
    if (!(Manager_游戏管理器::判断_游戏速度() > 0)) return;
    const Manager_UI管理器* 界面 = Manager_UI管理器::GetManager.get();
    if (!界面 || !界面->被动技能_绿化带 || 单位集.empty()) return;

    // One kind: the first leaf plant's name; the walk stops at another kind.
    std::vector<engine::Ref<Data_单位主属性>> 同类;
    std::string 种类;
    // Units without the leaf tag are skipped and do not end the run. With leaf plants entered in
    // the order A, A, B, A the run is two long.
    for (const auto& 引用 : 单位集) {
        const Data_单位主属性* 单位 = 引用.get();
        if (!单位 || !单位->标签_绿叶) continue;
        if (同类.empty())
            种类 = 单位->属性_名字;
        else if (单位->属性_名字 != 种类)
            break;
        同类.push_back(引用);
    }
    if (static_cast<int>(同类.size()) < k绿化带数量) return;
    const engine::DataIndex* 索引 = engine::DataIndex::current();
    const engine::Template* 效果模板 = 索引 ? 索引->find<engine::Template>("Buff_绿化带效果") : nullptr;
    for (const auto& 引用 : 同类) {
        Data_单位主属性* 单位 = 引用.get();
        // Checked again, because creating followers and giving statuses for earlier entries runs
        // other code in between.
        if (!单位 || !单位->标签_绿叶) continue;
        生成_效果跟随(*单位, "绿化带", 效果模板);
        输出::输出_状态(单位, "绿化带", k绿化带时间);
    }
}

}  // namespace game
