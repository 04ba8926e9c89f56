#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template.h"
#include "platform/data/template_check.h"

namespace game {

// The battle's one spawner: releases the zombies wave by wave on their
// timetable and declares the victory. The wave count comes from the setting
// "EnemyNum". A per-wave list holds wave w's entry at index w - 1. Up to ten
// enemy kinds, each with a template, per-wave counts (consumed as the wave is
// released) and per-wave spawn intervals; after a wave a pause that is cut to
// one second once the field is (almost) clear.
class Data_刷怪器 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_刷怪器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_刷怪器>& c);

    // The largest wave count a level can be played with; every per-wave list
    // of a configured kind must reach it.
    static constexpr int k最大波数 = 15;
    static constexpr int k敌人种类 = 10;

    engine::ObjectRef WinPanl;                       // activated on victory
    std::vector<engine::ObjectRef> 位置_刷怪点配置;  // empty: the spawner removes itself
    std::vector<engine::ObjectRef> 位置_刷怪点;      // not yet drawn in this cycle
    std::vector<int> 数量1;
    std::vector<int> 数量2;
    std::vector<int> 数量3;
    std::vector<int> 数量4;
    std::vector<int> 数量5;
    std::vector<int> 数量6;
    std::vector<int> 数量7;
    std::vector<int> 数量8;
    std::vector<int> 数量9;
    std::vector<int> 数量10;
    engine::TemplateRef 物体_敌人1;
    engine::TemplateRef 物体_敌人2;
    engine::TemplateRef 物体_敌人3;
    engine::TemplateRef 物体_敌人4;
    engine::TemplateRef 物体_敌人5;
    engine::TemplateRef 物体_敌人6;
    engine::TemplateRef 物体_敌人7;
    engine::TemplateRef 物体_敌人8;
    engine::TemplateRef 物体_敌人9;
    engine::TemplateRef 物体_敌人10;
    std::vector<float> 刷怪时间_敌人1;
    std::vector<float> 刷怪时间_敌人2;
    std::vector<float> 刷怪时间_敌人3;
    std::vector<float> 刷怪时间_敌人4;
    std::vector<float> 刷怪时间_敌人5;
    std::vector<float> 刷怪时间_敌人6;
    std::vector<float> 刷怪时间_敌人7;
    std::vector<float> 刷怪时间_敌人8;
    std::vector<float> 刷怪时间_敌人9;
    std::vector<float> 刷怪时间_敌人10;
    float 刷怪时间1 = 0;
    float 刷怪时间2 = 0;
    float 刷怪时间3 = 0;
    float 刷怪时间4 = 0;
    float 刷怪时间5 = 0;
    float 刷怪时间6 = 0;
    float 刷怪时间7 = 0;
    float 刷怪时间8 = 0;
    float 刷怪时间9 = 0;
    float 刷怪时间10 = 0;
    std::vector<bool> 时间点_一大波攻势;  // huge waves; read by the progress bar's banner
    std::vector<bool> 时间点_最后一波;
    int 波数 = 0;                      // current wave; 0 before the first
    int 波数_上限 = 0;                 // from "EnemyNum" at start
    float 波数_时间 = 40;              // countdown of battle time to the next wave
    std::vector<float> 波数_每波时间;  // pause after wave w
    bool 状态_刷怪状态 = false;        // a wave is being released
    float 状态_初始刷怪时间 = 0;       // declared, unread: the first countdown is 波数_时间
    bool a = true;                     // victory pending

    bool 判断_刷怪状态判断() const;
    bool 判断_敌人存活判断() const;
    bool 判断_敌人存活判断_胜利() const;
    void 更新_刷怪();
    void 事件_重置刷怪点();

    // Kind k (1..10) through its numbered fields.
    std::vector<int>& 数量(int k);
    const std::vector<int>& 数量(int k) const;
    const engine::TemplateRef& 物体_敌人(int k) const;
    const std::vector<float>& 刷怪时间_敌人(int k) const;
    float& 刷怪时间(int k);
    // Enemies of wave w still to come, over all kinds that have a template.
    int 判断_剩余数量(int w) const;

    void start() override;
    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    void 更新_波数();
    void 事件_胜利();
};

}  // namespace game
