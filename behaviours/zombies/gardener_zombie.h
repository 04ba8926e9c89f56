#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// A zombie with a sprayer instead of a bite. It stops when an enemy comes
// within half its reach, and each stroke sprays herbicide on every enemy of
// its row within its full reach (5 s: attack and armour halved, health burnt
// by the toxin factor). It wears no gear; its hat and beard go with its head.
class AI_园丁僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_园丁僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_园丁僵尸>& c);

    // The common zombie's test without the nearer-than-current rule: keeps the
    // target and chooses who is sprayed.
    bool 判断_目标判断(const Data_单位主属性& data) const override;
    // The same within half the reach: who stops the gardener.
    bool 判断_目标判断_检测(const Data_单位主属性& data) const;
    // The first unit of the row's list within half reach becomes the target.
    void 更新_目标集判断() override;

protected:
    bool 判断_晕厥时计时() const override { return true; }
    std::span<const 动画规格> 动画表() const override;
    std::span<const std::string_view> 判断_头部槽位() const override;
    std::optional<防具外观> 判断_防具外观(const std::string&) const override { return std::nullopt; }
    // "ATTACK": the spray.
    void 响应_攻击() override;
};

}  // namespace game
