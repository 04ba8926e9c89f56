#pragma once

#include <string_view>

#include "combat/damage_delivery.h"
#include "combat/damage_element.h"
#include "combat/unit_camp.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"

namespace game {

class Data_单位主属性;

// The output helpers: every hit, heal, status, sound and camp change between
// objects goes through here.
class 输出 {
public:
    输出() = delete;

    // Sends "事件响应_伤害" with the ten arguments to every component of the
    // target, synchronously. An absent target does nothing.
    static void 输出_伤害(engine::GameObject* 攻击目标, engine::GameObject* 攻击者, float 伤害值, float 力度, float 击退, float 方向, 伤害_属性类型 伤害类型_属性类型, 伤害_弹药类型 伤害类型_弹药类型, float 破甲比例, float 防具穿透);
    // Sends "事件响应_治疗". An absent target does nothing.
    static void 输出_治疗(engine::GameObject* 治疗目标, engine::GameObject* 治疗者, float 治疗值);
    // Raises a status timer by name to at least 状态时间. Unknown names, an
    // absent record, and herbicide on a poison-immune unit change nothing.
    static void 输出_状态(Data_单位主属性* 目标, std::string_view 状态, float 状态时间);
    // Plays a clip once; at most eight copies of one clip sound at a time.
    static void 输出_音效(const engine::AudioClip* 声音);

    // Camp 1 or 2 with its layer; other values change nothing.
    static void 输出_阵营_单位(Data_单位主属性* 目标, int 阵营);
    // The same for a projectile record (any record with 判断_阵营 and an object).
    template <class 子弹记录>
    static void 输出_阵营_子弹(子弹记录* 目标, int 阵营) {
        if (!目标 || (阵营 != 1 && 阵营 != 2)) return;
        目标->判断_阵营 = 阵营;
        目标->gameObject().setLayer(层(阵营 == 1 ? 单位_阵营::子弹阵营1 : 单位_阵营::子弹阵营2));
    }
    // The layer of a melee hit box's object; no camp field is written.
    static void 输出_阵营_近战碰撞(engine::Transform* 目标, int 阵营);
};

}  // namespace game
