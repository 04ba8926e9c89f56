#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

namespace engine {

// A short hint about playing, in both interface languages, and the occasions
// it fits (none listed: every occasion). A tip says only what is true of the
// game as it stands; tips for kinds not yet in the game come with them.
struct AdTip {
    std::string chinese;
    std::string english;
    std::vector<AdOccasion> occasions;

    bool fits(AdOccasion occasion) const;
};

// The game's own tips, shown by the local advertising service instead of adverts.
const std::vector<AdTip>& defaultAdTips();

}  // namespace engine
