#pragma once

#include "behaviours/zombies/zombie_frame.h"

namespace game {

// A zombie with a racket: while its serve is charged and it stands or walks,
// an enemy within six of its sizes ahead in its row makes it serve one
// tennis ball carrying five times its bite and ten times its force. The
// serve is spent for good, the racket goes from its picture, and from then
// on it walks and bites like the common zombie. No gear.
class AI_网球僵尸 : public 僵尸框架 {
    ENGINE_COMPONENT(AI_网球僵尸, 僵尸框架)
public:
    static void describe(engine::ClassBuilder<AI_网球僵尸>& c);

    音效列表 音效_技能;  // one per serve
    bool 技能_技能充能 = true;
    engine::TemplateRef 物体_子弹;  // the tennis ball

    void 更新_生命值更新() override;
    // The melee scan, then the serve check while charged and standing or walking.
    void 更新_目标集判断() override;
    // Alive, of the other camp, detectable at range, on the ground or low in
    // the air, ahead, within six of its own sizes (its reach plays no part),
    // in its row.
    bool 判断_目标判断_远程(const Data_单位主属性& data) const;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    const 帧事件表& 帧事件() const override;
    std::span<const 动画规格> 动画表() const override;
    std::span<const std::string_view> 判断_头部槽位() const override;
    std::optional<防具外观> 判断_防具外观(const std::string&) const override { return std::nullopt; }

private:
    void 响应_发球();
};

}  // namespace game
