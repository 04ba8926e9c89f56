#pragma once

#include <vector>

#include "combat/row_index.h"
#include "platform/core/component.h"
#include "platform/core/method_id.h"
#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;

// The one scene-wide object of a battle every unit reaches: the registry of
// units (all, and per row), the offset that staggers target scans, and the
// game speed that multiplies all battle time.
class Manager_游戏管理器 : public engine::Component {
    ENGINE_COMPONENT(Manager_游戏管理器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Manager_游戏管理器>& c);

    using 单位集 = std::vector<engine::Ref<Data_单位主属性>>;

    // The instance, set when its object is created (before any unit starts).
    static inline engine::Ref<Manager_游戏管理器> GetManager;

    // Weak lists, only ever appended to: readers skip absent entries.
    单位集 Obj总单位集;
    单位集 Obj单位集1;
    单位集 Obj单位集2;
    单位集 Obj单位集3;
    单位集 Obj单位集4;
    单位集 Obj单位集5;
    单位集 Obj单位集6;
    float 检测单位_时间上限 = 1;      // wrap point of the scan offset, seconds
    float 检测单位_时间间隔 = 0.01f;  // period of every target scan, seconds
    float 检测单位_时间点 = 0;        // first delay of the next scan scheduled
    float 检测单位_检测间隔 = 1;      // declared, unread
    float 游戏属性_游戏速度 = 1;      // 0 stopped, 1 normal, 2 fast

    // Row i's list for i = 1..6, otherwise null.
    单位集* 单位集_获取(int i);
    void 单位集_添加(int i, Data_单位主属性* obj);
    // The present units of row 行, then row 行 + 1, then row 行 − 1, each once
    // (a unit that left a row and came back is listed twice), for blasts and
    // splashes over three rows. None for row 0: a unit in no row reaches none.
    std::vector<Data_单位主属性*> 单位集_三行(int 行);
    void 单位集_删除(int i, Data_单位主属性* obj);
    // Moves on with every change the manager makes to a row list.
    uint64_t 单位集_版本() const { return 单位集版本_; }
    // The rows by camp and by x, for target scans.
    单位行索引& 判断_行索引() { return 行索引_; }

    // Schedules a behaviour's target scan (on scaled time) first after the
    // current offset and then every scan interval, and advances the offset by
    // one scaled frame time (back to 0 once past the limit). Returns the delay.
    float 检测单位_安排扫描(engine::Component& 扫描者, engine::MethodId 方法 = engine::MethodId("更新_目标集判断"));

    // The game speed, or 1 without a manager.
    static float 判断_游戏速度();
    // Battle time of this frame: scaled frame time × game speed.
    static float 判断_游戏帧时间();

    void awake() override;
    // Drops absent units from the list of all units (the rows are pruned by
    // their index).
    void update() override;

private:
    uint64_t 单位集版本_ = 0;
    单位行索引 行索引_;
};

}  // namespace game
