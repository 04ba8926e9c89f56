#pragma once

#include <algorithm>
#include <vector>

#include "combat/game_manager.h"
#include "combat/row_index.h"

namespace game {

// visit(unit) for the present units of row 行, then of the rows 行 + 1 and
// 行 − 1 (a row that does not exist gives nothing) that may pass a scan of
// 阵营's with 范围, until visit returns true. A unit listed twice (in two of
// the rows, or twice in one) is visited once: counts and strikes see it once.
template <class F>
void 遍历邻近行(Manager_游戏管理器& 管理器, int 行, int 阵营, const 扫描范围& 范围, F&& visit) {
    std::vector<const Data_单位主属性*> 见过;
    bool 停 = false;
    for (const int r : {行, 行 + 1, 行 - 1}) {
        if (停 || r < 1 || r > 6) continue;
        管理器.判断_行索引().遍历(管理器, r, 阵营, 范围, [&](Data_单位主属性& d) {
            if (std::find(见过.begin(), 见过.end(), &d) != 见过.end()) return false;
            见过.push_back(&d);
            停 = visit(d);
            return 停;
        });
    }
}

}  // namespace game
