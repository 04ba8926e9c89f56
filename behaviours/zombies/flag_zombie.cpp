#include "behaviours/zombies/flag_zombie.h"

#include <string_view>

#include "combat/game_manager.h"
#include "combat/output.h"
#include "combat/unit_record.h"

namespace game {
namespace {

constexpr std::string_view k受鼓舞种类[] = {"普通僵尸", "路障僵尸", "铁桶僵尸", "旗帜僵尸"};
constexpr int k行数 = 6;
constexpr float k旗帜时间 = 3;

}  // namespace

bool AI_旗帜僵尸::判断_目标判断_旗帜(const Data_单位主属性& data) const {
    if (!(data.抗性_生命值 > 0) || data.判断_阵营 != 记录()->判断_阵营) return false;
    for (std::string_view 种类 : k受鼓舞种类)
        if (data.属性_名字 == 种类) return true;
    return false;
}

void AI_旗帜僵尸::更新_目标集判断() {
    AI_普通僵尸::更新_目标集判断();
    const Data_单位主属性* r = 记录();
    Manager_游戏管理器* m = Manager_游戏管理器::GetManager.get();
    if (!r || !m || r->判断_行 == 0 || r->抗性_生命值 <= r->抗性_生命值_尸体) return;
    // The row lists in place, row by row, by index: a status changes no list,
    // and a list that grew meanwhile is read to its current end. A unit listed
    // in two rows is raised to the same 3 s twice.
    for (int 行 = 1; 行 <= k行数; ++行) {
        const Manager_游戏管理器::单位集* 列表 = m->单位集_获取(行);
        if (!列表) continue;
        for (size_t i = 0; i < 列表->size(); ++i)
            if (Data_单位主属性* d = (*列表)[i].get(); d && 判断_目标判断_旗帜(*d)) 输出::输出_状态(d, "旗帜", k旗帜时间);
    }
}

}  // namespace game
