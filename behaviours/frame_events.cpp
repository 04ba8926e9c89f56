/*
 * Builds an event table by laying a class's entries over a copy of its base's, with a name index
 * for lookup.
 */
#include "behaviours/frame_events.h"

#include "platform/core/engine_assert.h"

namespace game {

帧事件表::帧事件表(const 帧事件表* 基, std::initializer_list<项> 项目) {
    if (基) {
        项_ = 基->项_;
        索引_ = 基->索引_;
    }
    const size_t 继承 = 项_.size();
    for (const 项& e : 项目) {
        auto it = 索引_.find(e.事件);
        if (it == 索引_.end()) {
            索引_.emplace(e.事件, 项_.size());
            项_.push_back(e);
            continue;
        }
        // Positions below 继承 came from the base and may be replaced; a higher one was added by
        // this same list.
        ENGINE_ASSERT(it->second < 继承, "frame event declared twice in one table");
        项_[it->second] = e;
    }
}

const 帧事件表::方法* 帧事件表::查找(std::string_view 事件) const {
    auto it = 索引_.find(事件);
    return it == 索引_.end() ? nullptr : &项_[it->second].处理;
}

}  // namespace game
