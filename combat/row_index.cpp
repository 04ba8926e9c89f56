#include "combat/row_index.h"

#include <cmath>

#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/core/transform.h"

namespace game {

单位行索引::行表* 单位行索引::准备(Manager_游戏管理器& 管理器, int 行) {
    Manager_游戏管理器::单位集* 列表 = 管理器.单位集_获取(行);
    if (!列表) return nullptr;
    行表& t = 行_[行 - 1];
    // The list's size and buffer catch code that appends without the manager.
    const bool 列表未变 = t.列表版本 == 管理器.单位集_版本() && t.列表长度 == 列表->size() && t.列表数据 == 列表->data();
    if (!列表未变 || t.位置版本 != engine::Transform::motionEpoch()) 重建(t, *列表);
    t.列表版本 = 管理器.单位集_版本();
    t.列表长度 = 列表->size();
    t.列表数据 = 列表->data();
    t.位置版本 = engine::Transform::motionEpoch();
    return &t;
}

void 单位行索引::重建(行表& t, std::vector<engine::Ref<Data_单位主属性>>& 列表) {
    // Readers skip absent units anyway; dropping them here keeps the lists
    // (and this index) as long as the battle's living units, not its history.
    std::erase_if(列表, [](const engine::Ref<Data_单位主属性>& e) { return !e.get(); });
    for (阵营表& g : t.阵营) {
        g.按序.clear();
        g.按x.clear();
        g.最大半宽 = 0;
    }
    for (uint32_t i = 0; i < 列表.size(); ++i) {
        Data_单位主属性& d = *列表[i].get();
        阵营表* g = nullptr;
        for (阵营表& h : t.阵营)
            if (h.阵营 == d.判断_阵营) g = &h;
        if (!g) {
            g = &t.阵营.emplace_back();
            g->阵营 = d.判断_阵营;
        }
        g->按序.push_back({d.transform().position().x, i, 列表[i]});
        const float 半宽 = d.判断_碰撞范围 * d.属性_尺寸;
        if (半宽 > g->最大半宽) g->最大半宽 = 半宽;  // NaN never reaches, so it never widens
    }
    std::erase_if(t.阵营, [](const 阵营表& g) { return g.按序.empty(); });
    for (阵营表& g : t.阵营) {
        for (uint32_t i = 0; i < g.按序.size(); ++i)
            if (!std::isnan(g.按序[i].x)) g.按x.push_back(i);
        std::sort(g.按x.begin(), g.按x.end(), [&g](uint32_t a, uint32_t b) {
            const float xa = g.按序[a].x, xb = g.按序[b].x;
            return xa < xb || (xa == xb && a < b);
        });
    }
}

void 单位行索引::选取(const 阵营表& g, const 扫描范围& 范围, std::vector<uint32_t>& 选中) {
    选中.clear();
    const uint32_t n = static_cast<uint32_t>(g.按序.size());
    const bool 整行 = std::isnan(范围.下限) || std::isnan(范围.上限) || (std::isinf(范围.下限) && 范围.下限 < 0 && std::isinf(范围.上限) && 范围.上限 > 0);
    if (整行) {
        for (uint32_t i = 0; i < n; ++i) 选中.push_back(i);
        return;
    }
    // A unit reaches the range when its half-width does; the margin covers the
    // rounding of the tests' own arithmetic, so the picks are never too few.
    const float 余量 = g.最大半宽 + 1e-3f + 1e-5f * std::max(std::fabs(范围.下限), std::fabs(范围.上限));
    const float 下 = 范围.下限 - 余量, 上 = 范围.上限 + 余量;
    const auto 首 = std::lower_bound(g.按x.begin(), g.按x.end(), 下, [&g](uint32_t i, float v) { return g.按序[i].x < v; });
    const auto 尾 = std::upper_bound(首, g.按x.end(), 上, [&g](float v, uint32_t i) { return v < g.按序[i].x; });
    const auto 数 = static_cast<uint32_t>(尾 - 首);
    if (数 * 4 > n) {
        // Most of the row: a walk in list order is cheaper than sorting the picks.
        for (uint32_t i = 0; i < n; ++i)
            if (const float x = g.按序[i].x; x >= 下 && x <= 上) 选中.push_back(i);
        return;
    }
    选中.assign(首, 尾);
    std::sort(选中.begin(), 选中.end());
}

}  // namespace game
