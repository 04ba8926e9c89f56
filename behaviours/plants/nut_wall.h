#pragma once

#include "behaviours/behaviour_frame.h"

namespace game {

// The nut wall: stands in its cell and takes the bites. Its body shows the
// wear stage of its health (above 0.66, above 0.33, the rest of its
// maximum), its mouth a grimace when badly worn and a daze when stunned.
class AI_坚果墙 : public 行为框架 {
    ENGINE_COMPONENT(AI_坚果墙, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_坚果墙>& c);

    void 更新_生命值更新() override;
    bool 判断_目标判断(const Data_单位主属性&) const override { return false; }

    // The wear stage of health h out of m: 1, 2 or 3.
    static int 判断_生命值状态(float h, float m);

protected:
    std::string 判断_初始状态() override;
    bool 判断_有扫描() const override { return false; }
    void 更新_状态机() override {}
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;
};

}  // namespace game
