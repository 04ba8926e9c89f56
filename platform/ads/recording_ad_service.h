#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/ads/ad_service.h"

namespace engine {

// For tests: remembers every call; rewarded showings wait until the test
// completes or abandons them (oldest first).
class RecordingAdService : public AdService {
public:
    void show(AdOccasion occasion) override { shown_.push_back(occasion); }
    void showRewarded(std::function<void()> onComplete) override {
        ++rewardedRequests_;
        pending_.push_back(std::move(onComplete));
    }

    const std::vector<AdOccasion>& shown() const { return shown_; }
    int count(AdOccasion occasion) const;
    int rewardedRequests() const { return rewardedRequests_; }
    int pendingRewarded() const { return static_cast<int>(pending_.size()); }

    // Runs the oldest waiting showing's action; false when none waits.
    bool completeRewarded();
    // Drops the oldest waiting showing; its action never runs.
    bool abandonRewarded();
    void clear();

private:
    std::vector<AdOccasion> shown_;
    std::deque<std::function<void()>> pending_;
    int rewardedRequests_ = 0;
};

}  // namespace engine
