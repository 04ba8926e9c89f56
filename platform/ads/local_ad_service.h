#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_tips.h"

namespace engine {

// The default service: no network, no adverts. A plain occasion shows at most
// a small tip from the game's own list for a few seconds, and only when no tip
// was shown for a while (never on every pause). A rewarded showing is a panel
// with a countdown and a skip button; it completes, and runs its action inside
// update, only once the countdown has run out; skipping abandons it.
// The overlay is drawn from tip() and rewarded().
class LocalAdService : public AdService {
public:
    struct Options {
        float tipSeconds = 4;       // how long a tip stays up
        float tipInterval = 180;    // least time from one tip to the next
        float rewardedSeconds = 5;  // countdown of a rewarded showing
        float maxStep = 0.25f;      // longest step of one update (a stall does not skip the countdown)
    };

    LocalAdService();
    explicit LocalAdService(Options options, std::vector<AdTip> tips = defaultAdTips());

    void show(AdOccasion occasion) override;
    // A second request while a showing is up is refused (its action never runs).
    void showRewarded(std::function<void()> onComplete) override;
    void update(float realDt) override;

    void setEnglish(bool english) { english_ = english; }
    bool english() const { return english_; }
    // While held (a modal panel covers the tip's place) a tip waits: its
    // time does not run until it can be seen.
    void holdTip(bool held) { tipHeld_ = held; }

    struct TipView {
        bool visible = false;
        std::string text;
        float secondsLeft = 0;
    };
    TipView tip() const;

    struct RewardedView {
        bool active = false;
        float secondsLeft = 0;
    };
    RewardedView rewarded() const { return {rewardedActive_, rewardedActive_ ? rewardedLeft_ : 0.0f}; }
    // The panel's skip button: abandons the showing.
    void skipRewarded();

    int tipsShown() const { return tipsShown_; }

private:
    Options options_;
    std::vector<AdTip> tips_;
    bool english_ = false;
    double clock_ = 0;
    double lastTipAt_ = 0;
    int tipsShown_ = 0;
    size_t nextTip_ = 0;
    size_t currentTip_ = 0;
    float tipLeft_ = 0;
    bool tipHeld_ = false;
    bool rewardedActive_ = false;
    float rewardedLeft_ = 0;
    std::function<void()> onComplete_;
};

}  // namespace engine
