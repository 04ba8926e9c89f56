/*
 * Keeps plain showings in a list and rewarded actions in a queue, which a test works through from
 * the front.
 */
#include "platform/ads/recording_ad_service.h"

namespace engine {

int RecordingAdService::count(AdOccasion occasion) const {
    int n = 0;
    for (AdOccasion o : shown_) n += o == occasion ? 1 : 0;
    return n;
}

bool RecordingAdService::completeRewarded() {
    if (pending_.empty()) return false;
    // Taken out of the queue before it runs, so the action can itself request another showing.
    std::function<void()> action = std::move(pending_.front());
    pending_.pop_front();
    if (action) action();
    return true;
}

bool RecordingAdService::abandonRewarded() {
    if (pending_.empty()) return false;
    pending_.pop_front();
    return true;
}

void RecordingAdService::clear() {
    shown_.clear();
    pending_.clear();
    rewardedRequests_ = 0;
}

}  // namespace engine
