#include "projectiles/bamboo_shell.h"

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "projectiles/pea_projectile.h"
#include "projectiles/projectile_record.h"

namespace game {

void BAI_竹笋炮手子弹::describe(engine::ClassBuilder<BAI_竹笋炮手子弹>& c) {
    c.field("音效_攻击", &BAI_竹笋炮手子弹::音效_攻击);
}

bool BAI_竹笋炮手子弹::判断_目标判断(const Data_单位主属性& U) const {
    return BAI_豌豆射手子弹::判断_击中(*Data_主属性.get(), U);
}

void BAI_竹笋炮手子弹::物理_耗尽前(Data_子弹主属性& P) {
    // An aim that was set but reads absent is lost too (its unit was removed
    // at once, say by the shovel): otherwise what the shell overlaps now
    // would never be reported again.
    if (P.判断_当前目标.id().isNull()) return;
    const Data_单位主属性* 目标 = P.判断_当前目标.get();
    if (目标 && 判断_目标判断(*目标)) return;
    P.判断_当前目标.reset();
    物理_重新检测(P);
}

void BAI_竹笋炮手子弹::onTriggerEnter(engine::BoxVolume& other) {
    Data_子弹主属性* P = Data_主属性.get();
    if (!P || P->抗性_生命值 <= 0) return;
    Data_单位主属性* U = other.gameObject().getComponent<Data_单位主属性>();
    if (!U) return;
    // While aimed, everything else is passed through.
    if (!P->判断_当前目标.id().isNull() && P->判断_当前目标.get() != U) return;
    if (!判断_目标判断(*U)) return;
    P->抗性_生命值 -= 1;
    输出_命中(*U, 伤害_弹药类型::射击);
    输出_随机音效(音效_攻击, scene().random());
}

void BAI_竹笋炮手子弹::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    子弹框架::checkTemplate(problems);
    if (音效_攻击.empty()) problems.push_back({"音效_攻击", "empty: one clip is played per hit"});
}

}  // namespace game
