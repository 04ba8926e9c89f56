#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// A giant that stomps: it moves only between the "WALK1" and the next
// "WALK0" of its walk, and every footfall shakes the camera. Each blow hits
// its target and splashes up to four more units of its row just behind it
// at half strength. Once, when its health falls to half, it roars: enemies
// around it in its own and both neighbouring rows are pushed, smaller ones
// stunned, and it enrages until the end of its next blow. Its face shows
// damage in three stages; no gear, no lost arm, no corpse phase.
class AI_巨人僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_巨人僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_巨人僵尸>& c);

    音效列表 音效_吼叫;          // "SPELL"
    音效列表 音效_脚步;          // "WALK0"
    bool 技能_使用技能 = false;  // the roar has happened (once a life)
    float 速度_速度倍率 = 0;     // 0 from "WALK0", 1 from "WALK1"

    void 更新_生命值更新() override;
    // The splash: alive, other camp, visible to melee, on the ground, low,
    // prone or low in the air, ahead, within 1.5 × reach, in the row, and not
    // the current target.
    bool 判断_目标判断_范围(const Data_单位主属性& data) const;
    // The roar: alive, other camp, detectable, on the ground, low, prone or
    // low in the air, within 5 × its size on either side, at most a row away.
    bool 判断_目标判断_技能(const Data_单位主属性& data) const;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;
    std::optional<防具外观> 判断_防具外观(const std::string&) const override { return std::nullopt; }
    float 判断_步长() const override;
    // No corpse phase: a giant strikes and roars until its health is gone,
    // whatever corpse health a template gives it.
    float 判断_尸体生命值() const override { return 0; }
    void 响应_攻击() override;

private:
    void 生命_面部(int 阶段);
    void 响应_攻击结束();
    void 响应_吼叫();
    void 响应_吼叫结束();
    void 响应_落脚();
    void 响应_迈步();
    void 响应_倒地();
    static void 震动(float 幅度);
};

}  // namespace game
