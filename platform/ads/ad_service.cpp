/*
 * Holds the one current advert service and names the occasions, falling back to a local service
 * when none is set.
 */
#include "platform/ads/ad_service.h"

#include "platform/ads/local_ad_service.h"

namespace engine {

namespace {
AdService* g_current = nullptr;
}

const char* adOccasionName(AdOccasion occasion) {
    switch (occasion) {
        case AdOccasion::Pause:
            return "pause";
        case AdOccasion::GameStart:
            return "game start";
        case AdOccasion::EndOfBattle:
            return "end of battle";
        case AdOccasion::PlayTimeBreak:
            return "play-time break";
    }
    return "?";
}

AdService& AdService::current() {
    static LocalAdService fallback;
    return g_current ? *g_current : fallback;
}

// Only the pointer is kept, so the service must outlive its time as current; null brings the
// fallback back.
void AdService::setCurrent(AdService* service) {
    g_current = service;
}

}  // namespace engine
