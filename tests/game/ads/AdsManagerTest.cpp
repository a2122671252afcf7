/*
 * Checks the ad manager's timing, callbacks and reports against scripted SDKs. A test asks the
 * manager to show or load an ad, fires the SDK callbacks by hand, steps the world's clock, and
 * then reads show counts, load counts and recorded events. SetUp lets the start-up loads go out
 * and wipes their traces, so each test counts from zero. Time moves only when frames are stepped,
 * at 60 a second, which is what makes the exact delays testable.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/controller/PersistentData.h"
#include "game/tracker/TrackerController.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using engine::sdk::AdError;
using engine::sdk::AdInfo;
using nGame::nAds::AdsManager;

const AdInfo kAd{"unit", "Sim Exchange", "", 0};

class AdsManagerTest : public HarnessTest {
protected:
    AdsManagerTest() : HarnessTest(HarnessOptions::ScriptedAds()) {}
    void SetUp() override {
        Start();
        world->StepFrames(200);  // the start-up loads are made; answer nothing
        // Cleared only after the start-up frames; any earlier and the start-up requests would show
        // up in the tests' counts.
        bidder->requests.clear();
        analytics->events.clear();
        mediation->loads = {};
        ads->IsFirstLoadInters = ads->IsFirstLoadReward = false;
    }
    int actions = 0;
    // Each call returns a new callback over the one shared counter, so it tells how many actions
    // ran but not which. Tests that must tell requests apart use counters of their own.
    AdsManager::Action Count() {
        return [this] { ++actions; };
    }
};

TEST_F(AdsManagerTest, InterstitialsStartAtTheTwentiethLevel) {
    mediation->interstitialReady = true;
    // The stored level counts from zero, so the limit lies between 18 and 19. Below it the request
    // is dropped entirely, without even a report, so a caller cannot count on the action to carry
    // the game on.
    SetLevel(18);  // level 19
    ads->ShowInterstitial(Count(), "Win");
    EXPECT_EQ(mediation->interstitialShows, 0);
    EXPECT_EQ(actions, 0) << "below the level the action is not run either";
    EXPECT_TRUE(AdTracks().empty());
    SetLevel(19);  // level 20
    ads->ShowInterstitial(Count(), "Win");
    EXPECT_EQ(mediation->interstitialShows, 1);
    EXPECT_EQ(actions, 0) << "the action waits for the ad to close";
    EXPECT_EQ(ads->forceAdsPosition, "Win");
    EXPECT_TRUE(ads->isAdsShowing);
}

TEST_F(AdsManagerTest, ASecondInterstitialWithinTwentySecondsIsNotReady) {
    SetLevel(30);
    mediation->interstitialReady = true;
    ads->ShowInterstitial(Count(), "Win");
    ASSERT_EQ(mediation->interstitialShows, 1);
    // The interval runs from the first show: 19.9 s is just inside it, and the 0.2 s stepped at
    // the end makes 20.1 s.
    StepSeconds(19.9);
    ads->ShowInterstitial(Count(), "Again");
    EXPECT_EQ(mediation->interstitialShows, 1);
    EXPECT_EQ(actions, 1) << "a refused request runs its action at once";
    ASSERT_EQ(AdTracks(), std::vector<std::string>{"show_fail/inter"});
    const auto& e = analytics->events.back();
    EXPECT_EQ(Param(e, "placement"), "Again");
    EXPECT_EQ(Param(e, "network_error_info"), "ad_not_ready");
    // Compared as a list, so the order of the parameters matters as well as their presence.
    EXPECT_EQ(Names(e), (std::vector<std::string>{"action_name", "ad_format", "ad_platform", "placement",
                                                  "status_internet", "network_error_info"}));

    ads->ShowInterstitial(Count(), "Forced", true);
    EXPECT_EQ(mediation->interstitialShows, 2) << "ignore_ads_interval shows a ready ad anyway";

    EXPECT_FALSE(ads->doneAdsInterval);
    // The forced show was only just made, yet the flag goes up, because the timer of the first
    // show reaches 20 s in this step.
    StepSeconds(0.2);
    EXPECT_TRUE(ads->doneAdsInterval) << "timers are never cancelled: the first show's timer raises the flag";
}

TEST_F(AdsManagerTest, NoReadyInterstitialRunsTheActionAndReports) {
    SetLevel(30);
    ads->ShowInterstitial(Count(), "Win");
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(mediation->interstitialShows, 0);
    EXPECT_EQ(AdTracks(), std::vector<std::string>{"show_fail/inter"});
}

TEST_F(AdsManagerTest, ClosingAnInterstitialRunsTheActionOnceAndReloads) {
    SetLevel(30);
    mediation->interstitialReady = true;
    ads->ShowInterstitial(Count(), "Win");
    mediation->interstitial.onDisplayed.Invoke("unit", kAd);
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 0.0f);
    mediation->interstitial.onHidden.Invoke("unit", kAd);
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 1.0f);
    mediation->interstitialReady = false;
    // The action is due 0.3 s after closing: not yet at 0.2 s, done at 0.3 s. The reload comes
    // later, between 0.3 s and 1.3 s after closing.
    StepSeconds(0.2);
    EXPECT_EQ(actions, 0);
    StepSeconds(0.1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ads->actionFullAds, nullptr);
    EXPECT_FALSE(ads->doneAdsInterval);
    EXPECT_EQ(mediation->loads.interstitial, 0);
    StepSeconds(1.0);
    EXPECT_EQ(mediation->loads.interstitial, 1);
    // Long enough to show that the action is not run a second time.
    StepSeconds(5);
    EXPECT_EQ(actions, 1);
}

TEST_F(AdsManagerTest, AnActionThatAsksForTheNextAdKeepsItsCallback) {
    SetLevel(30);
    mediation->interstitialReady = true;
    // The manager holds one callback in actionFullAds, and this action fills it again while it is
    // itself being run. Clearing the field after the call instead of before it would wipe the new
    // callback. The request is forced because the first show has started the 20 s interval.
    ads->ShowInterstitial([this] { ads->ShowInterstitial(Count(), "Next", true); }, "Win");
    mediation->interstitial.onHidden.Invoke("unit", kAd);
    StepSeconds(0.3);
    ASSERT_EQ(mediation->interstitialShows, 2);
    EXPECT_NE(ads->actionFullAds, nullptr) << "the second request's callback must survive the first";
    // A failed display has to end the request too, or the game would wait forever for an ad that
    // never opened.
    mediation->interstitial.onDisplayFailed.Invoke("unit", AdError{1, "gone", ""}, kAd);
    StepSeconds(0.3);
    EXPECT_EQ(actions, 1);
}

// One ad format as the retry test sees it: how to make a load fail, how to count the loads asked
// for, and which manager counter follows the failures. The fail and loads members are plain
// function pointers, so the lambdas given for them cannot capture anything.
struct RetryCase {
    const char* name;
    void (*fail)(engine::sdk::FakeMediationSdk&);
    int (*loads)(const engine::sdk::FakeMediationSdk&, const engine::sdk::FakeHeaderBiddingSdk&);
    int AdsManager::*attempts;
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class AdsRetryTest : public AdsManagerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdsRetryTest, SevenFailuresAreRetriedWithGrowingDelays) {
    const RetryCase& c = GetParam();
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) {
        const int before = c.loads(*mediation, *bidder);
        c.fail(*mediation);
        const double t0 = world->GetTime().GetTime();
        int frames = 0;
        // The limit is 70 s of frames, above the longest expected delay of 64 s. A retry that
        // never comes ends the loop and shows up as 70 in the list instead of hanging the test.
        while (c.loads(*mediation, *bidder) == before && frames < 70 * 60) {
            world->StepFrames(1);
            ++frames;
        }
        // A retry is noticed at the end of the frame it falls in, a fraction of a second late, so
        // the time is rounded to whole seconds.
        delays.push_back(std::round(world->GetTime().GetTime() - t0));
        bidder->Fail();  // a banner retry goes through a bid first
    }
    // The delay is 2 to the power of the attempt and stops growing at the sixth: attempts 6 and 7
    // both wait 64 s. The counter itself is not capped and goes on to 8.
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(ads->*c.attempts, 7);
    c.fail(*mediation);
    EXPECT_EQ(ads->*c.attempts, 8);
}

// The banner case counts bid requests where the others count loads, since that is where its retry
// first shows. The last lambda makes each name part of the test's name, so names must hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsRetryTest,
    ::testing::Values(RetryCase{"Interstitial",
                                [](auto& m) {
                                    m.interstitial.onLoadFailed.Invoke("u", AdError{204, "No Fill", ""});
                                },
                                [](auto& m, auto&) { return m.loads.interstitial; },
                                &AdsManager::interstitialRetryAttempt},
                      RetryCase{"Rewarded",
                                [](auto& m) {
                                    m.rewarded.onLoadFailed.Invoke("u", AdError{204, "No Fill", ""});
                                },
                                [](auto& m, auto&) { return m.loads.rewarded; },
                                &AdsManager::rewardedRetryAttempt},
                      RetryCase{"Banner",
                                [](auto& m) {
                                    m.banner.onLoadFailed.Invoke("u", AdError{204, "No Fill", ""});
                                },
                                [](auto&, auto& b) { return static_cast<int>(b.requests.size()); },
                                &AdsManager::bannerRetryAttempt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ASuccessfulLoadResetsTheRetryCounter) {
    mediation->interstitial.onLoadFailed.Invoke("u", AdError{204, "No Fill", "x"});
    mediation->interstitial.onLoadFailed.Invoke("u", AdError{204, "No Fill", "x"});
    mediation->interstitial.onLoaded.Invoke("u", kAd);
    // No frame is stepped after the failures, so no retry has run; the successful load alone
    // brings the counter back to zero.
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(AdTracks(), (std::vector<std::string>{"load_fail/inter", "load_fail/inter", "load/inter"}));
}

TEST_F(AdsManagerTest, WithoutNetworkNothingLoadsAndNoRetryIsScheduled) {
    world->GetServices().SetNetworkReachable(false);
    ads->LoadInterstitial();
    EXPECT_EQ(mediation->loads.interstitial, 0);
    ASSERT_EQ(AdTracks(), std::vector<std::string>{"request/inter"});
    EXPECT_EQ(Param(analytics->events.back(), "status_internet"), "0");
    world->GetServices().SetNetworkReachable(true);
    // Longer than the longest retry delay of 64 s, so a retry scheduled while offline would have
    // shown by now.
    StepSeconds(100);
    EXPECT_EQ(mediation->loads.interstitial, 0)
        << "only a failed load or a closed ad schedules the next load";
}

TEST_F(AdsManagerTest, TheRewardRunsOnceAfterThreeTenthsOfASecondAndBlocksInterstitials) {
    SetLevel(30);
    mediation->rewardedReady = mediation->interstitialReady = true;
    int fallbacks = 0;
    ads->ShowRewardVideo(
        Count(), [&] { ++fallbacks; }, "WinCoin");
    ASSERT_EQ(mediation->rewardedShows, 1);
    mediation->rewarded.onDisplayed.Invoke("unit", kAd);
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 0.0f);
    mediation->rewarded.onReceivedReward.Invoke("unit", {"coins", 1}, kAd);
    world->StepFrames(17);  // 0.283 s
    EXPECT_EQ(actions, 0);
    world->StepFrames(1);  // 0.3 s
    EXPECT_EQ(actions, 1);
    // The sound is back although onHidden has not been fired yet: the reward alone is enough to
    // restore it.
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 1.0f);
    EXPECT_EQ(fallbacks, 0);
    mediation->rewarded.onHidden.Invoke("unit", kAd);
    StepSeconds(2);
    EXPECT_EQ(actions, 1);
    ads->ShowInterstitial(nullptr, "Win");
    EXPECT_EQ(mediation->interstitialShows, 0) << "the reward restarted the 20 s interval";
    // The refused request came 2.3 s after the reward; this step brings the time to 20.3 s, past
    // the interval.
    StepSeconds(18);
    ads->ShowInterstitial(nullptr, "Win");
    EXPECT_EQ(mediation->interstitialShows, 1);
}

TEST_F(AdsManagerTest, ClosingARewardedVideoEarlyRunsNeitherCallback) {
    mediation->rewardedReady = true;
    int first = 0, second = 0, fallbacks = 0;
    ads->ShowRewardVideo([&] { ++first; }, [&] { ++fallbacks; }, "Heart");
    mediation->rewarded.onHidden.Invoke("unit", kAd);
    StepSeconds(1.1);
    EXPECT_EQ(first + fallbacks, 0);
    EXPECT_EQ(mediation->loads.rewarded, 1) << "a closed video is reloaded after 1 s";
    ads->ShowRewardVideo([&] { ++second; }, nullptr, "WinCoin");
    // The first request's unused callback must not linger: this reward belongs to the second
    // request only.
    mediation->rewarded.onReceivedReward.Invoke("unit", {"coins", 1}, kAd);
    StepSeconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, NoReadyVideoRunsTheFallbackAndSaysSo) {
    int fallbacks = 0;
    ads->ShowRewardVideo(
        Count(), [&] { ++fallbacks; }, "Heart");
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(world->GetServices().GetToastHistory().back(), "No ads available");
    // The placement is stored even though no video could be shown.
    EXPECT_EQ(ads->rewardAdsPosition, "Heart");
}

TEST_F(AdsManagerTest, ToggleBannerShowsThenHides) {
    ads->ToggleBannerVisibility();
    EXPECT_TRUE(mediation->bannerShown);
    EXPECT_TRUE(ads->isBannerShowing);
    ads->ToggleBannerVisibility();
    EXPECT_FALSE(mediation->bannerShown);
    EXPECT_FALSE(ads->isBannerShowing);
}

TEST_F(AdsManagerTest, CheckResetAdsIntervalOnlyActsAfterAFullScreenAd) {
    ads->CheckResetAdsInterval();
    EXPECT_TRUE(ads->doneAdsInterval);
    mediation->rewardedReady = true;
    ads->ShowRewardVideo(nullptr, nullptr, "Heart");
    // onHidden is never fired for this video, so the call itself has to take down isAdsShowing and
    // leave a 20 s interval running. Without a full-screen ad before it, as at the top, it changes
    // nothing.
    ads->CheckResetAdsInterval();
    EXPECT_FALSE(ads->isAdsShowing);
    EXPECT_FALSE(ads->doneAdsInterval);
    StepSeconds(20.1);
    EXPECT_TRUE(ads->doneAdsInterval);
}

}  // namespace
}  // namespace pinfall::test
