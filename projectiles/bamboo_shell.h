#pragma once

#include "combat/sound_list.h"
#include "projectiles/projectile_frame.h"

namespace engine {
class BoxVolume;
}

namespace game {

// The bamboo shell: flies straight along its row like the pea, but while its
// aimed target (判断_当前目标) is valid it passes every other unit and strikes
// only that one. Once the aim is lost it hits the first qualifying unit it
// touches, one it already overlaps included. No owner earns anything.
class BAI_竹笋炮手子弹 : public 子弹框架 {
    ENGINE_COMPONENT(BAI_竹笋炮手子弹, 子弹框架)
public:
    static void describe(engine::ClassBuilder<BAI_竹笋炮手子弹>& c);

    音效列表 音效_攻击;  // one per hit

    void onTriggerEnter(engine::BoxVolume& other) override;
    // The pea's test: enemy, alive, detectable by projectiles, on the ground
    // or low in the air, in the shell's row.
    bool 判断_目标判断(const Data_单位主属性& U) const;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

protected:
    // A lost aim (invalid, or its unit gone) is dropped and the hit box
    // re-armed, so units it already overlaps are met again.
    void 物理_耗尽前(Data_子弹主属性& P) override;
};

}  // namespace game
