#pragma once

#include "behaviours/behaviour_frame.h"
#include "platform/data/template.h"

namespace game {

// The potato mine: planted buried, it arms when its attack timer is full by
// rising out of the ground, then waits for an enemy of its row. One that
// comes within half its size sets it off; so does its own health running
// out, armed or not. The blast hurts the enemies close by in its row, and a
// wider ring that takes in the neighbouring rows hurts lightly and stuns.
// It has no hit reaction and no stun state.
class AI_土豆地雷 : public 行为框架 {
    ENGINE_COMPONENT(AI_土豆地雷, 行为框架)
public:
    static void describe(engine::ClassBuilder<AI_土豆地雷>& c);

    音效列表 音效_攻击;             // one at the explosion
    bool 状态_出土状态 = false;     // risen and armed
    engine::TemplateRef 物体_爆炸;  // the effect left behind

    void 更新_生命值更新() override;
    bool 判断_目标判断(const Data_单位主属性& U) const override;
    扫描范围 判断_扫描范围() const override;
    // Once per mine, from its health or its "ATTACK" event, whichever comes first.
    void 爆炸();
    bool 判断_目标判断_范围(const Data_单位主属性& U) const;
    bool 判断_目标判断_大范围(const Data_单位主属性& U) const;
    // The mine takes its damage through its record and reacts to nothing.
    void 事件响应_伤害(const 伤害参数&) override {}

protected:
    std::string 判断_初始状态() override;
    bool 判断_有晕厥状态() const override { return false; }
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;

private:
    void 响应_种下完成();
    void 响应_出土完成();
    bool 判断_爆炸目标(const Data_单位主属性& U, float 距离上限, int 行差上限) const;
    // Destruction is only a mark until the frame ends; a second call (the
    // event after the health, or the other way round) must not blast again.
    bool 已爆炸_ = false;
};

}  // namespace game
