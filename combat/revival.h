#pragma once

namespace game {

// What the record asks of a behaviour whose unit can outlive its health (the
// twin flower's second life), at the moment a hit or a poison tick takes the
// health to 0 or below: so no reader of that frame, the scans and the
// record's own handling included, sees a death that is then undone. A
// behaviour component implements it beside engine::Component.
class 接口_复活 {
public:
    virtual ~接口_复活() = default;
    // True when the unit lives on; it has set the record's health itself.
    virtual bool 事件_生命耗尽() = 0;
};

}  // namespace game
