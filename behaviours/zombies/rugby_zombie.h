#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// A zombie in a rugby helmet, which wears like the common zombie's cone.
// Walking fills its charge; a full charge winds it up and sends it running
// at ten times its walking speed into the first target in reach, which it
// rams for four bites' worth (eight while the helmet holds). While the
// helmet holds, its bites and charges hit twice as hard and can stun small
// targets.
class AI_橄榄球僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_橄榄球僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_橄榄球僵尸>& c);

    音效列表 音效_防具攻击;       // a strike made while the helmet holds
    音效列表 音效_防具;           // a physical hit on the helmet
    float 攻击_特殊间隔上限 = 0;  // walking before a charge, seconds at animation speed 1
    float 攻击_特殊间隔 = 0;
    engine::TemplateRef 物体_断肢_防具;  // the falling helmet

    // Whether a helmeted strike can stun this target: body size above 0 and
    // at most 2, and no gear guarding its head (or that gear broken).
    static bool 判断_可击晕(const Data_单位主属性& 目标);

protected:
    void 更新_状态机() override;
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;
    // The helmet's wear runs whatever the gear's name.
    std::optional<防具外观> 判断_防具外观(const std::string& 防具) const override;
    const 音效列表* 防具音效() const override { return &音效_防具; }
    const engine::TemplateRef* 防具断肢模板() const override { return &物体_断肢_防具; }
    void 响应_攻击() override;

private:
    bool 判断_头盔() const;
    void 状态_冲锋(float 速度倍数);
    void 响应_冲锋();
    void 响应_冲撞();
    void 响应_回站();
};

}  // namespace game
