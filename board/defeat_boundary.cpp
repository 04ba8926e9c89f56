/*
 * Turns the entry of a camp 2 unit into a lost battle, ignoring anything without a unit record of
 * its own.
 */
#include "board/defeat_boundary.h"

#include "cards_ui/battle_ui_manager.h"
#include "combat/unit_record.h"
#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_volume.h"

namespace game {

void Data_失败边界::onTriggerEnter(engine::BoxVolume& other) {
    const Data_单位主属性* 单位 = other.gameObject().getComponent<Data_单位主属性>();
    if (!单位 || 单位->判断_阵营 != 2) return;
    Manager_UI管理器* 界面 = Manager_UI管理器::GetManager.get();
    // One end-of-battle advert per battle, however many zombies follow.
    if (!界面 || !界面->状态_失败) engine::AdService::current().showEndOfBattle();
    if (!界面) return;
    // Set after the advert check, which reads it to tell the first entry from later ones.
    界面->状态_失败 = true;
    if (engine::GameObject* 失败界面 = 界面->UI_失败界面.get()) 失败界面->setActive(true);
}

}  // namespace game
