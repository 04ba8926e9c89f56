/*
 * Shows tips in turn and runs one rewarded countdown at a time, both driven by update. A rewarded
 * showing blocks new tips and removes the current one. Tip spacing is measured on clock_, which
 * advances by capped steps, so a stall of 10 seconds counts as 0.25 with the default options.
 */
#include "platform/ads/local_ad_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

LocalAdService::LocalAdService()
    : LocalAdService(Options()) {}

LocalAdService::LocalAdService(Options options, std::vector<AdTip> tips)
    : options_(options), tips_(std::move(tips)) {}

void LocalAdService::show(AdOccasion occasion) {
    if (rewardedActive_ || tipLeft_ > 0 || tips_.empty()) return;
    // The count lets the first tip through at once, although lastTipAt_ starts at 0 like the
    // clock.
    if (tipsShown_ > 0 && clock_ - lastTipAt_ < options_.tipInterval) return;
    // The next tip in turn that fits the occasion; none fits, no tip.
    size_t i = nextTip_;
    // With the default tips and nextTip_ 0, a game start passes over the four battle tips, shows
    // index 4 and leaves nextTip_ at 5.
    while (!tips_[i].fits(occasion)) {
        i = (i + 1) % tips_.size();
        if (i == nextTip_) return;
    }
    currentTip_ = i;
    nextTip_ = (i + 1) % tips_.size();
    tipLeft_ = options_.tipSeconds;
    lastTipAt_ = clock_;
    ++tipsShown_;
}

void LocalAdService::showRewarded(std::function<void()> onComplete) {
    if (rewardedActive_) {
        log::info("adverts: a rewarded showing is already up; the new request is refused");
        return;
    }
    rewardedActive_ = true;
    rewardedLeft_ = options_.rewardedSeconds;
    onComplete_ = std::move(onComplete);
    tipLeft_ = 0;  // the panel replaces any tip
}

void LocalAdService::skipRewarded() {
    rewardedActive_ = false;
    rewardedLeft_ = 0;
    onComplete_ = nullptr;
}

void LocalAdService::update(float realDt) {
    if (!(realDt > 0)) return;  // also rejects NaN
    float dt = std::min(realDt, options_.maxStep);
    clock_ += dt;
    if (tipLeft_ > 0 && !tipHeld_) tipLeft_ = std::max(0.0f, tipLeft_ - dt);
    if (!rewardedActive_) return;
    rewardedLeft_ -= dt;
    if (rewardedLeft_ > 0) return;
    // Closed before the action runs, so the action may ask for another showing.
    std::function<void()> action = std::move(onComplete_);
    // Clears the state without running anything, since the action has already been moved out.
    skipRewarded();
    if (action) action();
}

LocalAdService::TipView LocalAdService::tip() const {
    if (tipLeft_ <= 0 || tips_.empty()) return {};
    const AdTip& t = tips_[currentTip_];
    return {true, english_ ? t.english : t.chinese, tipLeft_};
}

}  // namespace engine
