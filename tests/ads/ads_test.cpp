#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/local_ad_service.h"
#include "platform/ads/recording_ad_service.h"

using engine::AdOccasion;
using engine::LocalAdService;
using engine::RecordingAdService;

namespace {

LocalAdService::Options fastOptions() {
    LocalAdService::Options o;
    o.tipSeconds = 2;
    o.tipInterval = 10;
    o.rewardedSeconds = 5;
    o.maxStep = 1;
    return o;
}

TEST(RewardedShowing, CompletesOnlyOnceTheCountdownHasRunOut) {
    LocalAdService ads(fastOptions());
    int runs = 0;
    ads.showRewarded([&] { ++runs; });
    EXPECT_EQ(runs, 0);  // never from within the request
    EXPECT_TRUE(ads.rewarded().active);
    for (int i = 0; i < 4; ++i) ads.update(1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ads.rewarded().active);
    EXPECT_FLOAT_EQ(ads.rewarded().secondsLeft, 1);
    ads.update(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads.rewarded().active);
    for (int i = 0; i < 10; ++i) ads.update(1);
    EXPECT_EQ(runs, 1);
}

TEST(RewardedShowing, AStalledFrameDoesNotSkipTheCountdown) {
    LocalAdService ads;  // default: 5 s, at most 0.25 s per update
    int runs = 0;
    ads.showRewarded([&] { ++runs; });
    ads.update(60);
    ads.update(60);
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 20; ++i) ads.update(0.25f);
    EXPECT_EQ(runs, 1);
}

TEST(RewardedShowing, SkippingAbandonsItAndTheActionNeverRuns) {
    LocalAdService ads(fastOptions());
    int runs = 0;
    ads.showRewarded([&] { ++runs; });
    ads.update(4);
    ads.skipRewarded();
    EXPECT_FALSE(ads.rewarded().active);
    for (int i = 0; i < 10; ++i) ads.update(1);
    EXPECT_EQ(runs, 0);
}

TEST(RewardedShowing, ASecondRequestWhileOneIsUpIsRefused) {
    LocalAdService ads(fastOptions());
    int first = 0, second = 0;
    ads.showRewarded([&] { ++first; });
    ads.update(3);
    ads.showRewarded([&] { ++second; });
    for (int i = 0; i < 10; ++i) ads.update(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(RewardedShowing, TheActionRunsOnTheMainThreadInsideUpdateAndMayAskAgain) {
    LocalAdService ads(fastOptions());
    bool insideUpdate = false;
    std::thread::id ranOn;
    bool ranInside = false;
    int runs = 0;
    std::function<void()> action = [&] {
        ranOn = std::this_thread::get_id();
        ranInside = insideUpdate;
        if (++runs == 1) ads.showRewarded(action);  // e.g. unlock, then offer another
    };
    ads.showRewarded(action);
    for (int i = 0; i < 12; ++i) {
        insideUpdate = true;
        ads.update(1);
        insideUpdate = false;
    }
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(ranInside);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AdTips, PlainOccasionsShowARateLimitedTipInEitherLanguage) {
    LocalAdService ads(fastOptions(), {{"提示一", "Tip one", {}}, {"提示二", "Tip two", {}}});
    for (AdOccasion o : {AdOccasion::Pause, AdOccasion::GameStart, AdOccasion::EndOfBattle, AdOccasion::PlayTimeBreak}) {
        SCOPED_TRACE(engine::adOccasionName(o));
        LocalAdService fresh(fastOptions(), {{"提示一", "Tip one", {}}});
        fresh.show(o);
        EXPECT_TRUE(fresh.tip().visible);
        EXPECT_FALSE(fresh.rewarded().active);  // never a panel for a plain occasion
    }

    ads.show(AdOccasion::Pause);
    EXPECT_EQ(ads.tip().text, "提示一");
    ads.setEnglish(true);
    EXPECT_EQ(ads.tip().text, "Tip one");
    EXPECT_FLOAT_EQ(ads.tip().secondsLeft, 2);
    ads.update(1);
    ads.update(1);
    EXPECT_FALSE(ads.tip().visible);
    // Pausing again and again within the interval shows nothing more.
    for (int i = 0; i < 7; ++i) {
        ads.show(AdOccasion::Pause);
        EXPECT_FALSE(ads.tip().visible);
        ads.update(1);
    }
    EXPECT_EQ(ads.tipsShown(), 1);
    ads.update(1);  // 10 s since the first tip
    ads.show(AdOccasion::Pause);
    EXPECT_EQ(ads.tip().text, "Tip two");
    EXPECT_EQ(ads.tipsShown(), 2);
}

TEST(AdTips, ARewardedPanelHidesTheTipAndBlocksNewOnes) {
    LocalAdService ads(fastOptions());
    ads.show(AdOccasion::GameStart);
    ASSERT_TRUE(ads.tip().visible);
    EXPECT_FALSE(ads.tip().text.empty());
    ads.showRewarded([] {});
    EXPECT_FALSE(ads.tip().visible);
    ads.update(20);
    ads.show(AdOccasion::Pause);
    EXPECT_FALSE(ads.tip().visible);  // still counting down after 20 s clamped to 1 s steps
}

TEST(RecordingAds, RecordsCallsAndCompletesOrAbandonsOnCommand) {
    RecordingAdService ads;
    engine::AdService::setCurrent(&ads);
    engine::AdService::current().showPause();
    engine::AdService::current().showEndOfBattle();
    engine::AdService::current().showPause();
    EXPECT_EQ(ads.shown(), (std::vector<AdOccasion>{AdOccasion::Pause, AdOccasion::EndOfBattle, AdOccasion::Pause}));
    EXPECT_EQ(ads.count(AdOccasion::Pause), 2);

    int a = 0, b = 0;
    ads.showRewarded([&] { ++a; });
    ads.showRewarded([&] { ++b; });
    EXPECT_EQ(ads.pendingRewarded(), 2);
    EXPECT_TRUE(ads.abandonRewarded());
    EXPECT_TRUE(ads.completeRewarded());
    EXPECT_FALSE(ads.completeRewarded());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ads.rewardedRequests(), 2);
    engine::AdService::setCurrent(nullptr);
    // Without an installed service the local one answers; it shows no panel for a pause.
    engine::AdService::current().showPause();
}

// A tip shows only on the occasions it fits (the battle's tips not on the way
// to the level select), and waits, not running down, while it is held.
TEST(AdTips, ATipFitsItsOccasionsAndWaitsWhileHeld) {
    LocalAdService ads(fastOptions(), {{"战斗", "In battle", {AdOccasion::Pause}}, {"关卡", "Levels", {AdOccasion::GameStart}}});
    ads.setEnglish(true);
    ads.show(AdOccasion::GameStart);
    EXPECT_EQ(ads.tip().text, "Levels");
    ads.holdTip(true);
    for (int i = 0; i < 5; ++i) ads.update(1);
    EXPECT_TRUE(ads.tip().visible);
    EXPECT_FLOAT_EQ(ads.tip().secondsLeft, 2);
    ads.holdTip(false);
    ads.update(1);
    ads.update(1);
    EXPECT_FALSE(ads.tip().visible);
    for (int i = 0; i < 10; ++i) ads.update(1);
    ads.show(AdOccasion::EndOfBattle);  // fits neither
    EXPECT_FALSE(ads.tip().visible);
    ads.show(AdOccasion::Pause);
    EXPECT_EQ(ads.tip().text, "In battle");
}

// The game's own tips say only what the game has: no sun producers and no
// chlorophyll costs yet, and the speed-up is a button.
TEST(AdTips, TheGamesTipsNameOnlyWhatItHas) {
    for (const engine::AdTip& t : engine::defaultAdTips()) {
        for (const char* absent : {"producer", "hlorophyll", "tick", "box"}) EXPECT_EQ(t.english.find(absent), std::string::npos) << t.english;
        EXPECT_FALSE(t.chinese.empty());
    }
}

}  // namespace
