#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;
class Manager_游戏管理器;

// Where a target scan may find what it looks for: the x range its reach can
// touch (a unit is visited if its half-width could bring it into the range)
// and whether units of the scanner's own camp can pass at all. The default is
// the whole row, every camp: always right, never fast.
struct 扫描范围 {
    float 下限 = -std::numeric_limits<float>::infinity();
    float 上限 = std::numeric_limits<float>::infinity();
    bool 仅敌方 = false;
};

// The game manager's rows seen by camp and by x, so a scan visits only the
// units its test could pass instead of the whole row. Rebuilt from the row
// lists when a scan needs it and a list or any transform changed since the
// last build (in a battle: once a frame, after the units moved); absent units
// are pruned from the row lists then. A query visits the present units in
// the order of the row's list, so a scan that keeps the first or the nearest
// of equals gets the same answer as a walk over the whole list; units it
// skips are exactly those whose test must fail (another row, own camp when
// only enemies pass, out of reach).
class 单位行索引 {
public:
    // visit(unit) for every present unit of row 行 (1..6) that may pass a scan
    // of 阵营's with 范围, in list order, until visit returns true.
    template <class F>
    void 遍历(Manager_游戏管理器& 管理器, int 行, int 阵营, const 扫描范围& 范围, F&& visit);

private:
    struct 条目 {
        float x;
        uint32_t 序;  // place in the row's list
        engine::Ref<Data_单位主属性> 单位;
    };
    struct 阵营表 {
        int 阵营 = 0;
        std::vector<条目> 按序;     // list order
        std::vector<uint32_t> 按x;  // indexes into 按序 by x (then list order); no NaN x
        float 最大半宽 = 0;         // widest 判断_碰撞范围 × 属性_尺寸, at least 0
    };
    struct 行表 {
        uint64_t 位置版本 = 0;
        uint64_t 列表版本 = 0;
        size_t 列表长度 = 0;
        const void* 列表数据 = nullptr;
        std::vector<阵营表> 阵营;
    };

    行表* 准备(Manager_游戏管理器& 管理器, int 行);
    void 重建(行表& t, std::vector<engine::Ref<Data_单位主属性>>& 列表);
    // The units of one camp table that 范围 may reach, as indexes into 按序,
    // ascending (so in list order), into 选中_.
    static void 选取(const 阵营表& g, const 扫描范围& 范围, std::vector<uint32_t>& 选中);

    struct 合并项 {
        uint32_t 序;
        Data_单位主属性* 单位;
    };
    行表 行_[6];
    std::vector<uint32_t> 选中_;
    std::vector<合并项> 合并_;
};

template <class F>
void 单位行索引::遍历(Manager_游戏管理器& 管理器, int 行, int 阵营, const 扫描范围& 范围, F&& visit) {
    行表* t = 准备(管理器, 行);
    if (!t) return;
    // The buffers are taken for the walk, so a scan started by a visit (none
    // today) gets buffers of its own instead of overwriting these.
    std::vector<uint32_t> 选中;
    std::vector<合并项> 合并;
    选中.swap(选中_);
    合并.swap(合并_);
    合并.clear();
    int 表数 = 0;
    for (const 阵营表& g : t->阵营) 表数 += !(范围.仅敌方 && g.阵营 == 阵营);
    for (const 阵营表& g : t->阵营) {
        if (范围.仅敌方 && g.阵营 == 阵营) continue;
        选取(g, 范围, 选中);
        for (uint32_t i : 选中)
            if (Data_单位主属性* d = g.按序[i].单位.get()) 合并.push_back({g.按序[i].序, d});
    }
    // One camp's picks are in list order already; several are merged back into it.
    if (表数 > 1) std::sort(合并.begin(), 合并.end(), [](const 合并项& a, const 合并项& b) { return a.序 < b.序; });
    for (const 合并项& e : 合并)
        if (visit(*e.单位)) break;
    选中.swap(选中_);
    合并.swap(合并_);
}

}  // namespace game
