/*
 * Finds or creates the effect object that shows a status on a unit; creation searches first, so a
 * repeated call returns the live follower instead of stacking another.
 */
#include "board/effect_follower_link.h"

#include "combat/unit_record.h"
#include "platform/core/scene.h"
#include "platform/data/template.h"

namespace game {

接口_效果跟随* 查找_效果跟随(const Data_单位主属性& 单位, std::string_view 状态) {
    for (const auto& o : engine::scene().objects()) {
        if (o->destroyed()) continue;
        for (const auto& c : o->components())
            if (auto* 跟随 = dynamic_cast<接口_效果跟随*>(c.get()); 跟随 && 跟随->判断_跟随单位() == &单位 && 跟随->判断_状态() == 状态) return 跟随;
    }
    return nullptr;
}

接口_效果跟随* 生成_效果跟随(Data_单位主属性& 单位, std::string_view 状态, const engine::Template* 模板) {
    if (接口_效果跟随* 已有 = 查找_效果跟随(单位, 状态)) return 已有;
    engine::GameObject* 效果 = 模板 ? engine::instantiate(*模板, 单位.transform().position()) : nullptr;
    if (!效果) return nullptr;
    接口_效果跟随* 新 = nullptr;
    for (const auto& c : 效果->components())
        if (auto* 跟随 = dynamic_cast<接口_效果跟随*>(c.get())) {
            // The search recognises a follower by its unit, so without this the next call would
            // create a second one.
            跟随->设置_跟随单位(&单位);
            新 = 跟随;
        }
    return 新;
}

}  // namespace game
