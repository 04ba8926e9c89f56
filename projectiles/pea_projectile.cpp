#include "projectiles/pea_projectile.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "projectiles/projectile_record.h"

namespace game {

void BAI_豌豆射手子弹::describe(engine::ClassBuilder<BAI_豌豆射手子弹>& c) {
    c.field("音效_攻击", &BAI_豌豆射手子弹::音效_攻击);
}

bool BAI_豌豆射手子弹::判断_目标判断(const Data_单位主属性& U) const {
    return 判断_击中(*Data_主属性.get(), U);
}

bool BAI_豌豆射手子弹::判断_击中(const Data_子弹主属性& P, const Data_单位主属性& U) {
    if (!(U.抗性_生命值 > 0) || U.判断_阵营 == P.判断_阵营) return false;
    if (U.无法检测_真实 || U.无法检测_隐形 || U.无法检测_远程 || U.无法检测_子弹) return false;
    if (U.判断_碰撞类型 != 单位_碰撞类型::地面 && U.判断_碰撞类型 != 单位_碰撞类型::低空) return false;
    return U.判断_行 == P.判断_行;
}

void BAI_豌豆射手子弹::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    // Contacts of one step come in the engine's order; a spent pea ignores the rest.
    if (!P || P->抗性_生命值 <= 0) return;
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    if (!U || !判断_目标判断(*U)) return;
    P->抗性_生命值 -= 1;
    输出_命中(*U, 伤害_弹药类型::射击);
    输出_随机音效(音效_攻击, scene().random());
    命中_记功(*P);
}

void BAI_豌豆射手子弹::命中_记功(Data_子弹主属性& P) {
    // An owner destroyed since the shot earns nothing; the damage stands.
    if (Data_单位主属性* 主人 = P.判断_主人.get()) 主人->经验_经验值 += 主人->经验_经验获取;
}

}  // namespace game
