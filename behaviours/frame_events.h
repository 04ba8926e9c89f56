#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class 行为框架;

// A behaviour's frame events, declared once per class: event name → method,
// and the states whose every animation variant must raise the event. The
// skeleton check at load reads the states; a state the behaviour never plays
// asks nothing, and an entry without states is acted on when raised but
// never demanded.
class 帧事件表 {
public:
    using 方法 = void (行为框架::*)();
    struct 项 {
        template <class T>
        项(std::string_view e, void (T::*m)(), std::initializer_list<std::string_view> s = {})
            : 事件(e), 处理(static_cast<方法>(m)), 状态(s) {}
        std::string_view 事件;
        方法 处理;
        std::vector<std::string_view> 状态;
    };

    // The base's entries first; an entry of the same name replaces the base's
    // in place (the kind's own handling of a shared event).
    帧事件表(const 帧事件表* 基, std::initializer_list<项> 项目);

    const 方法* 查找(std::string_view 事件) const;
    std::span<const 项> 全部() const { return 项_; }

private:
    std::vector<项> 项_;
    std::unordered_map<std::string_view, size_t> 索引_;
};

}  // namespace game
