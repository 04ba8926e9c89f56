#include "cards_ui/placement_preview.h"

#include "board/map_cell.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "cards_ui/pointer_over_ui.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/input/pointer.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// The cell under the pointer where the held planting card may be used.
const Data_地图格子* 预览格子(engine::Scene& 场景, const Data_UI_卡牌& 卡牌) {
    if (卡牌.属性_卡牌类型 != 类型_卡牌类型::种植 || !卡牌.属性_单位图像.get()) return nullptr;
    const engine::Pointer& 指针 = engine::pointer();
    if (!指针.exists || 判断_指针在界面上(场景, 指针.position)) return nullptr;
    const engine::Camera* 镜头 = engine::Camera::mainIn(场景);
    if (!镜头) return nullptr;
    for (engine::BoxVolume* v : 场景.physics().overlapPoint(镜头->screenToWorld(指针.position)))
        if (v->gameObject().tag() == "地图格子")
            if (const auto* 格子 = v->gameObject().getComponent<Data_地图格子>()) return 格子->判断_标记() ? 格子 : nullptr;
    return nullptr;
}

}  // namespace

void Data_种植预览::describe(engine::ClassBuilder<Data_种植预览>& c) {
    using M = Data_种植预览;
    c.field("图像_预览", &M::图像_预览);
    c.field("属性_透明度", &M::属性_透明度);
    c.field("属性_高度", &M::属性_高度);
    c.field("状态_遮住的标记", &M::状态_遮住的标记);
}

void Data_种植预览::遮住(engine::SpriteRenderer* 标记) {
    if (状态_遮住的标记.get() == 标记) return;
    if (engine::SpriteRenderer* 先前 = 状态_遮住的标记.get()) 先前->setEnabled(true);
    状态_遮住的标记 = 标记;
    if (标记) 标记->setEnabled(false);
}

void Data_种植预览::onDestroy() {
    遮住(nullptr);
}

void Data_种植预览::update() {
    engine::SpriteRenderer* 图 = 图像_预览.get();
    if (!图) return;
    const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    const auto* 卡牌 = 管理器 ? dynamic_cast<const Data_UI_卡牌*>(管理器->卡牌_选中卡牌.get()) : nullptr;
    const Data_地图格子* 格子 = 卡牌 ? 预览格子(scene(), *卡牌) : nullptr;
    图->gameObject().setActive(格子 != nullptr);
    遮住(格子 ? 格子->UI_标记.get() : nullptr);
    if (!格子) return;
    const engine::Picture* 画 = 卡牌->属性_单位图像.get();
    图->setPicture(画);
    图->color = {1, 1, 1, 属性_透明度};
    // Scaled to a unit's height, its lowest point on the cell's centre line
    // where the unit's feet would be (pictures are 100 SVG units a world unit, y down).
    const engine::Picture::ViewBox& 框 = 画->viewBox;
    const float k = 框.h > 0 ? 属性_高度 * 100 / 框.h : 1;
    图->transform().setLocalScale({k, k});
    const engine::Vec2 脚 = 格子->transform().position();
    图->transform().setPosition(脚 + engine::Vec2{-(框.x + 框.w / 2) / 100 * k, (框.y + 框.h) / 100 * k});
    // Over the other cells' markers (20000), so it reads as the unit to come.
    图->sortingOrder = 20001;
}

}  // namespace game
