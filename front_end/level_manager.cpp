#include "front_end/level_manager.h"

#include <algorithm>
#include <string>

#include "front_end/advert_language.h"
#include "platform/ads/ad_service.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"

namespace game {

void LevelManager::describe(engine::ClassBuilder<LevelManager>& c) {
    c.field("obj", &LevelManager::obj);
    c.method("ShowLevel", &LevelManager::ShowLevel);
    c.method("SetLevel", &LevelManager::SetLevel);
    c.method("UnloackLevel", &LevelManager::UnloackLevel);
}

void LevelManager::start() {
    // A stored 0 or less (or a value that is not an integer) would keep every
    // level locked for good, and nothing else ever repairs it: it counts as
    // missing.
    if (engine::settings().getInt("UnlockLevel", 0) <= 0) {
        engine::settings().setInt("UnlockLevel", 1);
        engine::RulesLog::write("默认解锁初始关卡");
    }
    广告语言_同步();
    ShowLevel();
}

void LevelManager::ShowLevel() {
    const int n = engine::settings().getInt("UnlockLevel", 0);
    if (n <= 0) return;
    const size_t 解锁 = std::min(static_cast<size_t>(n), obj.size());
    for (size_t i = 0; i < 解锁; ++i)
        if (engine::GameObject* 封面 = obj[i].get()) 封面->setActive(false);
}

void LevelManager::SetLevel(int a) {
    // A level below 1 would be a battle without waves that can never be won.
    if (a < 1) {
        engine::log::warning("SetLevel: level " + std::to_string(a) + " does not exist; levels count from 1");
        return;
    }
    engine::settings().setInt("EnemyNum", a);
}

void LevelManager::UnloackLevel() {
    // The showing completes later, inside the frame loop; by then this level
    // select may be gone (another scene loaded), and then nothing happens.
    engine::Ref<LevelManager> 选关(this);
    engine::AdService::current().showRewarded([选关] {
        LevelManager* 管理器 = 选关.get();
        if (!管理器) return;
        const int 已解锁 = std::max(engine::settings().getInt("UnlockLevel", 0), 0);
        engine::settings().setInt("UnlockLevel", 已解锁 + 1);
        管理器->ShowLevel();
    });
}

}  // namespace game
