/*
 * Casts the current advertising service to the local kind; an absent language setting counts as
 * not English.
 */
#include "front_end/advert_language.h"

#include "platform/ads/local_ad_service.h"
#include "platform/data/settings.h"

namespace game {

void 广告语言_同步() {
    if (auto* 本地 = dynamic_cast<engine::LocalAdService*>(&engine::AdService::current()))
        本地->setEnglish(engine::settings().getInt("设置_英语", 0) == 1);
}

}  // namespace game
