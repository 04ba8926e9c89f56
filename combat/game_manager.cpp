/*
 * Keeps the battle's unit lists, hands out staggered first delays for target scans and supplies
 * the game speed. The row functions go through 单位集_获取, whose null for a row outside 1 to 6 makes
 * them skip that row. The static functions reach the instance through GetManager, set in awake,
 * and still return a value without it.
 */
#include "combat/game_manager.h"

#include <algorithm>

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace game {

void Manager_游戏管理器::describe(engine::ClassBuilder<Manager_游戏管理器>& c) {
    c.field("Obj总单位集", &Manager_游戏管理器::Obj总单位集);
    c.field("Obj单位集1", &Manager_游戏管理器::Obj单位集1);
    c.field("Obj单位集2", &Manager_游戏管理器::Obj单位集2);
    c.field("Obj单位集3", &Manager_游戏管理器::Obj单位集3);
    c.field("Obj单位集4", &Manager_游戏管理器::Obj单位集4);
    c.field("Obj单位集5", &Manager_游戏管理器::Obj单位集5);
    c.field("Obj单位集6", &Manager_游戏管理器::Obj单位集6);
    c.field("检测单位_时间上限", &Manager_游戏管理器::检测单位_时间上限);
    c.field("检测单位_时间间隔", &Manager_游戏管理器::检测单位_时间间隔);
    c.field("检测单位_时间点", &Manager_游戏管理器::检测单位_时间点);
    c.field("检测单位_检测间隔", &Manager_游戏管理器::检测单位_检测间隔);
    c.field("游戏属性_游戏速度", &Manager_游戏管理器::游戏属性_游戏速度);
}

void Manager_游戏管理器::awake() {
    GetManager = this;
}

Manager_游戏管理器::单位集* Manager_游戏管理器::单位集_获取(int i) {
    switch (i) {
        case 1:
            return &Obj单位集1;
        case 2:
            return &Obj单位集2;
        case 3:
            return &Obj单位集3;
        case 4:
            return &Obj单位集4;
        case 5:
            return &Obj单位集5;
        case 6:
            return &Obj单位集6;
        default:
            return nullptr;
    }
}

void Manager_游戏管理器::update() {
    std::erase_if(Obj总单位集, [](const engine::Ref<Data_单位主属性>& e) { return !e.get(); });
}

void Manager_游戏管理器::单位集_添加(int i, Data_单位主属性* obj) {
    if (单位集* list = 单位集_获取(i)) {
        list->push_back(obj);
        // The row index compares this number to decide whether its tables are stale.
        ++单位集版本_;
    }
}

std::vector<Data_单位主属性*> Manager_游戏管理器::单位集_三行(int 行) {
    std::vector<Data_单位主属性*> 单位;
    // Without this, row 0 would reach row 1 through 行 + 1.
    if (行 == 0) return 单位;
    for (const int i : {行, 行 + 1, 行 - 1})
        if (const 单位集* 列表 = 单位集_获取(i))
            for (const auto& e : *列表)
                if (Data_单位主属性* u = e.get(); u && std::find(单位.begin(), 单位.end(), u) == 单位.end()) 单位.push_back(u);
    return 单位;
}

void Manager_游戏管理器::单位集_删除(int i, Data_单位主属性* obj) {
    单位集* list = 单位集_获取(i);
    if (!list) return;
    const engine::Ref<Data_单位主属性> key(obj);
    for (auto it = list->begin(); it != list->end(); ++it)
        if (*it == key) {
            // Takes out the first match only, so a unit listed twice stays in the row once.
            list->erase(it);
            ++单位集版本_;
            return;
        }
}

float Manager_游戏管理器::检测单位_安排扫描(engine::Component& 扫描者, engine::MethodId 方法) {
    engine::Scene& s = 扫描者.scene();
    const float 首次 = 检测单位_时间点;
    s.invokeRepeating(扫描者, 方法, 首次, 检测单位_时间间隔);
    // Advances per call, not per frame, so units starting in the same frame still get different
    // delays. With a frame time of 0.02 the calls get 0, 0.02, 0.04 and so on until the offset
    // passes the limit.
    检测单位_时间点 += s.time().deltaTime;
    if (检测单位_时间点 > 检测单位_时间上限) 检测单位_时间点 = 0;
    return 首次;
}

float Manager_游戏管理器::判断_游戏速度() {
    const Manager_游戏管理器* m = GetManager.get();
    return m ? m->游戏属性_游戏速度 : 1.0f;
}

float Manager_游戏管理器::判断_游戏帧时间() {
    engine::Scene* s = engine::Scene::current();
    return s ? s->time().deltaTime * 判断_游戏速度() : 0.0f;
}

}  // namespace game
