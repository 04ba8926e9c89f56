#pragma once

#include <string>
#include <vector>

namespace engine {

// A short hint about playing, in both interface languages.
struct AdTip {
    std::string chinese;
    std::string english;
};

// The game's own tips, shown by the local advertising service instead of adverts.
const std::vector<AdTip>& defaultAdTips();

}  // namespace engine
