#include "board/map_row.h"

#include "combat/game_manager.h"
#include "combat/unit_camp.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"

namespace game {

namespace {

// The skill record comes with the skills; it is recognised by its class name
// and its row written through its field table, so the board does not depend
// on the skills code.
void 设置技能行(engine::GameObject& 物体, int 行) {
    for (const auto& c : 物体.components()) {
        if (c->classInfo().name() != "Data_技能主属性") continue;
        if (const engine::FieldInfo* f = c->classInfo().findField("判断_行")) f->access->setNumber(*c, 行);
    }
}

}  // namespace

void Data_地图行主属性::describe(engine::ClassBuilder<Data_地图行主属性>& c) {
    c.field("序号", &Data_地图行主属性::序号);
}

void Data_地图行主属性::onTriggerEnter(engine::BoxVolume& other) {
    engine::GameObject& 物体 = other.gameObject();
    if (Data_单位主属性* 单位 = 物体.getComponent<Data_单位主属性>()) {
        if (Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get()) 游戏->单位集_添加(序号, 单位);
        单位->判断_行 = 序号;
        if (物体.layer() == 层(单位_阵营::单位阵营2))
            物体.setLayer(层(单位_阵营::单位行阵营2));
        else if (物体.layer() == 层(单位_阵营::单位阵营1))
            物体.setLayer(层(单位_阵营::单位行阵营1));
    }
    设置技能行(物体, 序号);
}

}  // namespace game
