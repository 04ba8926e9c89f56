#pragma once

#include "behaviours/behaviour_frame.h"
#include "combat/revival.h"

namespace game {

// The twin flower: two heads and no attack. The first time its health runs
// out it loses its right head and lives on with 1 health; the second time it
// dies. The second life is taken where the record lowers the health, so
// nothing that frame sees it dead; the health update takes it too, for a
// health set to 0 some other way.
class AI_双生花 : public 行为框架, public 接口_复活 {
    ENGINE_COMPONENT(AI_双生花, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_双生花>& c);

    bool 状态_复活 = false;

    void 更新_生命值更新() override;
    bool 判断_目标判断(const Data_单位主属性&) const override { return false; }
    bool 事件_生命耗尽() override;

protected:
    std::string 判断_初始状态() override;
    bool 判断_有扫描() const override { return false; }
    bool 判断_有晕厥状态() const override { return false; }
    void 更新_状态机() override {}
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

private:
    void 生命_复活();
};

}  // namespace game
