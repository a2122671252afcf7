/*
 * Drives the simulated ad and analytics SDKs on controlled time, together with their settings
 * parser and delay queue. The mediation tests build a world that hosts the SDK, request ads, step
 * frames and compare a log of the callbacks in order. The queue and analytics tests pass in their
 * own clock, so time moves only when the test changes it. In the frame-driven tests 60 frames make
 * one second, which is how latencies and durations turn into step counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/sdk/DelayQueue.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/sim/SimAnalyticsSdk.h"
#include "engine/sdk/sim/SimMediationSdk.h"
#include "engine/sdk/sim/SimSettings.h"
#include "engine/sdk/sim/ui/FullScreenAdOverlay.h"
#include "engine/services/Services.h"

namespace pinfall::test {
namespace {

using namespace engine::sdk;

// A bare key such as "fill" reaches all formats, while a prefix such as "reward." narrows it to
// one: after reward.revenue=0.2 the interstitial still has its own 0.012. Rejected flags must give
// the exact message and leave earlier values alone.
TEST(SimSettingsTest, FlagsSetOneFormatOrAllAndRejectBadValues) {
    SimSettings s;
    std::string error;
    EXPECT_TRUE(s.ApplyFlag("fill=0.5", error));
    EXPECT_EQ(s.interstitial.fillRate, 0.5);
    EXPECT_EQ(s.banner.fillRate, 0.5);
    EXPECT_TRUE(s.ApplyFlag("reward.revenue=0.2", error));
    EXPECT_EQ(s.rewarded.revenue, 0.2);
    EXPECT_EQ(s.interstitial.revenue, 0.012);
    EXPECT_TRUE(s.ApplyFlag("online=false", error));
    EXPECT_FALSE(s.online);
    EXPECT_TRUE(s.ApplyFlag("networks=AdMob,Other", error));
    EXPECT_EQ(s.networks, (std::vector<std::string>{"AdMob", "Other"}));

    struct Bad {
        const char* flag;
        const char* message;
    };
    for (const Bad& b :
         {Bad{"fill=1.5", "ads setting \"fill\" must lie between 0 and 1 (got \"1.5\")"},
          Bad{"inter.latency=-1", "ads setting \"inter.latency\" must not be negative (got \"-1\")"},
          Bad{"bid=lots", "ads setting \"bid\" is not a number (got \"lots\")"},
          Bad{"colour=red", "unknown ads setting \"colour\""},
          Bad{"banner.duration=3", "unknown ads setting \"banner.duration\""},
          Bad{"fill", "ads setting \"fill\" must have the form key=value"}}) {
        EXPECT_FALSE(s.ApplyFlag(b.flag, error)) << b.flag;
        EXPECT_EQ(error, b.message);
    }
    EXPECT_EQ(s.interstitial.fillRate, 0.5) << "a rejected value changes nothing";
}

// The calls are posted out of order, and one Tick at time 2 finds both due. The call posted from
// inside a callback has no delay and is due at once, yet it waits for the next Tick, so a callback
// that keeps posting cannot hold a Tick forever.
TEST(DelayQueueTest, RunsDueCallsInDueOrderAndDefersCallsPostedMeanwhile) {
    double now = 0;
    DelayQueue q([&] { return now; });
    std::vector<int> order;
    q.Post(2, [&] { order.push_back(2); });
    q.Post(1, [&] {
        order.push_back(1);
        q.Post(0, [&] { order.push_back(3); });
    });
    now = 2;
    q.Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    q.Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

class SimMediationTest : public ::testing::Test {
protected:
    // Each test calls this first, with its own flags. The world comes before the SDK, which is
    // constructed from it, and the handlers are subscribed before initialisation so that no event
    // is missed. It returns void because ASSERT_TRUE needs that; a failed assertion leaves only
    // this function.
    void Build(std::vector<std::string> flags) {
        SimSettings s;
        std::string error;
        for (auto& f : flags) ASSERT_TRUE(s.ApplyFlag(f, error)) << error;
        // Lets a full-screen ad run to its end and close with nobody there to tap it.
        s.unattended = true;
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        world = std::make_unique<engine::World>(std::move(cfg));
        sdk = std::make_shared<SimMediationSdk>(*world, s);
        world->CreateNode("Sdk")->AddComponent<SdkHost>()->SetSuite(
            SdkSuite{nullptr, sdk, nullptr, nullptr, nullptr});
        sdk->interstitial.onLoaded.Subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("loaded"); });
        sdk->interstitial.onLoadFailed.Subscribe(
            [this](const std::string&, const AdError& e) { log.push_back("failed " + e.message); });
        sdk->interstitial.onDisplayed.Subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("shown"); });
        sdk->interstitial.onRevenuePaid.Subscribe([this](const std::string&, const AdInfo& a) {
            // std::to_string writes six decimals, so a revenue of 0.5 is logged as "paid
            // 0.500000".
            log.push_back("paid " + std::to_string(a.revenue));
        });
        sdk->interstitial.onHidden.Subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("hidden"); });
        sdk->rewarded.onLoaded.Subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("r loaded"); });
        sdk->rewarded.onReceivedReward.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { log.push_back("r reward"); });
        sdk->rewarded.onHidden.Subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("r hidden"); });
        sdk->SetSdkKey("key");
        sdk->InitializeSdk();
        // Initialisation is not immediate; one second of frames lets it finish before a test makes
        // its first request.
        world->StepFrames(60);
        ASSERT_TRUE(sdk->IsInitialized());
    }
    std::unique_ptr<engine::World> world;
    std::shared_ptr<SimMediationSdk> sdk;
    // Callback names in the order they arrived. Tests compare the whole list, so an extra event
    // fails them as surely as a lost one.
    std::vector<std::string> log;
};

TEST_F(SimMediationTest, LoadsAfterTheLatencyWithTheFillRate) {
    Build({"inter.latency=0.5", "fill=1"});
    sdk->LoadInterstitial("u");
    // A latency of 0.5 s is 30 frames: nothing may arrive after 29, and the load must arrive on
    // the next.
    world->StepFrames(29);
    EXPECT_TRUE(log.empty());
    world->StepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(sdk->IsInterstitialReady("u"));
}

TEST_F(SimMediationTest, LoadFailuresCarryTheirReason) {
    Build({"fill=0"});
    sdk->LoadInterstitial("u");
    world->StepFrames(120);
    // The fill rate is still 0 here, so the second message shows that a lost network is reported
    // ahead of a missing fill.
    world->GetServices().SetNetworkReachable(false);
    sdk->LoadInterstitial("u");
    world->StepFrames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"failed No Fill", "failed No network connection"}));
}

TEST_F(SimMediationTest, AnUnattendedInterstitialPaysAndClosesByItself) {
    Build({"fill=1", "inter.duration=1", "inter.revenue=0.5"});
    sdk->LoadInterstitial("u");
    world->StepFrames(120);
    sdk->ShowInterstitial("u");
    world->StepFrames(2);
    EXPECT_TRUE(sdk->IsFullScreenShowing());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "shown", "paid 0.500000"}));
    // With the two frames above this makes 62, just past the one-second duration.
    world->StepFrames(60);
    EXPECT_EQ(log.back(), "hidden");
    EXPECT_FALSE(sdk->IsInterstitialReady("u")) << "a shown ad is used up";
}

TEST_F(SimMediationTest, ARewardedVideoClosedEarlyGrantsNothing) {
    Build({"fill=1", "reward.duration=5"});
    sdk->LoadRewardedAd("u");
    world->StepFrames(150);
    sdk->ShowRewardedAd("u");
    // One second into a five-second video: late enough for the close button, too early for the
    // reward.
    world->StepFrames(60);
    ASSERT_NE(sdk->GetOverlay(), nullptr);
    EXPECT_TRUE(sdk->GetOverlay()->CanClose());
    sdk->GetOverlay()->Close();
    // Runs well past the full five seconds, so a reward still pending after the close would show
    // up in the log.
    world->StepFrames(400);
    EXPECT_EQ(log, (std::vector<std::string>{"r loaded", "r hidden"}));
}

TEST_F(SimMediationTest, AWatchedRewardedVideoGrantsItsRewardBeforeClosing) {
    Build({"fill=1", "reward.duration=1"});
    sdk->LoadRewardedAd("u");
    world->StepFrames(150);
    sdk->ShowRewardedAd("u");
    // 70 frames outlast the one-second video, and the exact log requires the reward to come before
    // the hidden event.
    world->StepFrames(70);
    EXPECT_EQ(log, (std::vector<std::string>{"r loaded", "r reward", "r hidden"}));
}

TEST_F(SimMediationTest, TheBannerStripAppearsOnceLoadedAndVisible) {
    Build({"banner.fill=1", "banner.latency=0.2"});
    sdk->CreateBanner("b", BannerPosition::BottomCenter);
    sdk->ShowBanner("b");
    EXPECT_FALSE(sdk->IsBannerOnScreen());
    // 15 frames cover the 0.2 s latency, which is 12 frames. Showing the banner beforehand only
    // records the wish; the strip needs the loaded ad as well. Hiding takes effect without a
    // further frame.
    world->StepFrames(15);
    EXPECT_TRUE(sdk->IsBannerOnScreen());
    sdk->HideBanner("b");
    EXPECT_FALSE(sdk->IsBannerOnScreen());
}

TEST(SimAnalyticsTest, WritesOneJsonObjectPerLineAndAnswersOnAWorkerAfterTheLatency) {
    // The fixed clock makes the timestamp exact: 1798761600250 ms after the epoch is
    // 2027-01-01T00:00:00.250Z.
    auto recorder = std::make_shared<JsonlRecorder>(
        "", [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798761600250)); },
        nullptr);
    double now = 0;
    {
        SimAnalyticsSdk sdk(
            recorder, [&] { return now; }, DependencyStatus::UnavailableMissing, 0.5);
        // Atomic because the callback writes these on another thread while the test reads them; -1
        // stands for no answer yet.
        std::atomic<int> answered{-1};
        std::atomic<bool> onWorker{false};
        const auto main = std::this_thread::get_id();
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            // Stored before answered, so whoever sees the answer also sees the right thread flag.
            onWorker = std::this_thread::get_id() != main;
            answered = static_cast<int>(s);
        });
        now = 0.4;
        sdk.Tick();
        EXPECT_EQ(answered, -1);
        now = 0.5;
        // The clock has just reached the 0.5 s latency. The result is read straight after the
        // call, so Tick may not return until the worker has delivered it.
        sdk.Tick();
        EXPECT_EQ(answered, static_cast<int>(DependencyStatus::UnavailableMissing))
            << "answered by the end of Tick";
        EXPECT_TRUE(onWorker);
        sdk.LogEvent("ad_track", {{"b", std::string("1")}, {"a", 0.5}});
    }
    // One line in all: the dependency check leaves no record, only the event does. Its parameters
    // keep the order they were given in, b before a, with the string quoted and the number bare.
    ASSERT_EQ(recorder->Lines().size(), 1u);
    EXPECT_EQ(
        recorder->Lines()[0],
        R"({"time":"2027-01-01T00:00:00.250Z","kind":"event","name":"ad_track","params":{"b":"1","a":0.5}})");
}

TEST(SimAnalyticsTest, ShutdownJoinsTheWorkerWithoutAnAnswer) {
    auto recorder = std::make_shared<JsonlRecorder>("", nullptr, nullptr);
    bool answered = false;
    {
        // The clock stays at 0, so the 30 s latency never passes. Leaving the block destroys the
        // SDK while its worker still waits, and that must end the wait promptly without calling
        // back.
        SimAnalyticsSdk sdk(
            recorder, [] { return 0.0; }, DependencyStatus::Available, 30.0);
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace pinfall::test
