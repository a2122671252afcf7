/*
 * Feeds ad impressions, loads and mediation callbacks to the ad report, then reads back what the
 * analytics and attribution doubles recorded and what was stored in the prefs. Revenue runs
 * through a cache in the prefs that carries over from one payment to the next, so the order and
 * size of the payments within a test decide when a threshold event appears. The first fixture
 * starts the game in SetUp. The second leaves the start to the test body, which needs to act
 * before the tracker has its answer.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/controller/PersistentData.h"
#include "game/tracker/TrackerController.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using engine::sdk::AdInfo;

class AdsReportTest : public HarnessTest {
protected:
    AdsReportTest() : HarnessTest(HarnessOptions::ScriptedAds()) {}
    void SetUp() override { Start(); }
    // The defaults describe a network that passes the AdMob filter, so a plain payment also counts
    // as an ad_impression. The placement is fixed to "Win", which the attribution check below
    // expects.
    void Pay(double revenue, const std::string& network = "Sim Exchange", const std::string& unit = "abc") {
        AdInfo ad{unit, network, "Win", revenue};
        ads->Report().ImpressionSuccessEvent(&ad, "Interstitial");
    }
    // Relies on the value being the last parameter of the event; std::get throws if that parameter
    // does not hold a double.
    std::vector<double> ThresholdValues() const {
        std::vector<double> out;
        for (auto& e : analytics->events)
            if (e.name == "ad_revenue_with_threshold")
                out.push_back(std::get<double>(e.parameters.back().value));
        return out;
    }
    // The fallback of -1 tells a key that was never written from a cache that was reset to 0.
    float Cache() const { return world->GetPrefs().GetFloat("TaichiTroasCache", -1); }
};

TEST_F(AdsReportTest, SmallRevenuesFireTheThresholdEventsOnceTheyReachATenth) {
    Pay(0.04);
    Pay(0.04);
    EXPECT_TRUE(ThresholdValues().empty());
    EXPECT_NEAR(Cache(), 0.08f, 1e-6);
    // 0.04 + 0.04 = 0.08 stays below a tenth; this third payment brings the cache to 0.12, and the
    // event carries that whole sum rather than 0.1.
    Pay(0.04);
    ASSERT_EQ(ThresholdValues().size(), 1u);
    EXPECT_NEAR(ThresholdValues()[0], 0.12, 1e-6);
    EXPECT_EQ(analytics->Count("ad_revenue_with_threshold1"), 1);
    EXPECT_EQ(Cache(), 0.0f) << "the cache is reset, not reduced by the threshold";
    // The running total has no reset: it still holds 0.12 after the cache went back to 0.
    EXPECT_NEAR(world->GetPrefs().GetFloat("Total_Revenue"), 0.12f, 1e-6);
    EXPECT_EQ(analytics->Count("paid_ad_impression"), 3);
}

TEST_F(AdsReportTest, OneLargeRevenueFiresWithWhatWasCached) {
    // Seeds the cache as if earlier payments had left it there: 0.05 + 0.25 = 0.30 gives a single
    // event, although the sum is three times the threshold.
    world->GetPrefs().SetFloat("TaichiTroasCache", 0.05f);
    Pay(0.25);
    ASSERT_EQ(ThresholdValues().size(), 1u);
    EXPECT_NEAR(ThresholdValues()[0], 0.30, 1e-6);
    const auto& e = *analytics->Last("ad_revenue_with_threshold1");
    EXPECT_EQ(Names(e), (std::vector<std::string>{"ad_platform", "ad_unit", "ad_format", "ad_network",
                                                  "currency", "value"}));
    EXPECT_EQ(Param(e, "ad_platform"), "Applovin");
    EXPECT_EQ(Param(e, "ad_format"), "Interstitial");
    EXPECT_EQ(Param(e, "currency"), "usd");
    const auto& paid = *analytics->Last("paid_ad_impression");
    // The impression and the attribution record carry this payment alone, 0.25, without the cached
    // 0.05.
    EXPECT_DOUBLE_EQ(std::get<double>(paid.parameters.back().value), 0.25);
    ASSERT_EQ(attribution->revenue.size(), 1u);
    const auto& r = attribution->revenue[0];
    EXPECT_EQ(r.source, "applovin_max_sdk");
    // The attribution side gets the currency in upper case, while the analytics event above has it
    // in lower case; both are compared exactly.
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.revenue, 0.25);
    EXPECT_EQ(r.network, "Sim Exchange");
    EXPECT_EQ(r.adUnit, "abc");
    EXPECT_EQ(r.placement, "Win");
}

TEST_F(AdsReportTest, AdMobImpressionsCountOnlyThroughTheBiddingUnits) {
    struct Case {
        std::string network;
        std::string unit;
        bool adImpression;
    };
    const std::string bidding = ads->IdsAdmobBidding[1];
    // An empty id would turn the bidding row below into a different case, so the test stops here.
    ASSERT_FALSE(bidding.empty());
    // The AdMob name is matched with its case: "admob" counts like a foreign network, while the
    // longer "Google AdMob Native" is still held back. A bidding unit lets an AdMob impression
    // through.
    const Case cases[] = {
        {"AdMob", "other-unit", false},
        {"Google AdMob Native", "other-unit", false},
        {"AdMob", bidding, true},
        {"admob", "other-unit", true},
        {"Sim Exchange", "other-unit", true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the counts of 0 and 1 belong to that row alone.
        analytics->events.clear();
        Pay(0.001, c.network, c.unit);
        EXPECT_EQ(analytics->Count("paid_ad_impression"), 1) << c.network << " " << c.unit;
        EXPECT_EQ(analytics->Count("ad_impression"), c.adImpression ? 1 : 0) << c.network << " " << c.unit;
    }
}

TEST_F(AdsReportTest, AnImpressionWithoutDataIsIgnored) {
    ads->Report().ImpressionSuccessEvent(nullptr, "Banner");
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(attribution->revenue.empty());
    // The total must not even be created, which reading it with a default of 0 would not show.
    EXPECT_FALSE(world->GetPrefs().HasKey("Total_Revenue"));
}

TEST_F(AdsReportTest, ALoadReportCarriesItsParametersInOrder) {
    ads->Report().Loaded(nGame::nAds::AdsReport::Format::inter, AdInfo{"u1", "Sim Exchange", "", 0});
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& e = analytics->events[0];
    EXPECT_EQ(e.name, "ad_track");
    EXPECT_EQ(Names(e), (std::vector<std::string>{"action_name", "ad_format", "ad_platform", "ad_source",
                                                  "status_internet", "ad_unit_name"}));
    EXPECT_EQ(Param(e, "action_name"), "load");
    // The ad_track events spell the platform "AppLovin", unlike the "Applovin" of the revenue
    // events.
    EXPECT_EQ(Param(e, "ad_platform"), "AppLovin");
    EXPECT_EQ(Param(e, "status_internet"), "1");
}

TEST_F(AdsReportTest, MediationNotificationsBecomeTheirReports) {
    using engine::sdk::AdError;
    const AdInfo ad{"u1", "Sim Exchange", "", 0.02};
    // Set before the failure is raised, because the show_fail report takes its placement from
    // here.
    ads->rewardAdsPosition = "Heart";
    mediation->banner.onLoaded.Invoke("u1", ad);
    mediation->rewarded.onDisplayFailed.Invoke("u1", AdError{5, "broken", "inner"}, ad);
    mediation->banner.onClicked.Invoke("u1", ad);
    mediation->rewarded.onRevenuePaid.Invoke("u1", ad);
    // The banner's load gives two entries, load and show, so four notifications still make four
    // entries: the paid revenue adds none to this list.
    EXPECT_EQ(AdTracks(), (std::vector<std::string>{"load/banner", "show/banner", "show_fail/reward_ads",
                                                    "click/banner"}));
    const auto& bannerShow = analytics->events[1];
    EXPECT_EQ(Names(bannerShow), (std::vector<std::string>{"action_name", "ad_format", "ad_platform",
                                                           "placement", "status_internet"}));
    EXPECT_EQ(Param(bannerShow, "placement"), "bottom");
    const auto& fail = analytics->events[2];
    EXPECT_EQ(Param(fail, "placement"), "Heart");
    // The error's last text goes to the mediation field and its message to the network field.
    EXPECT_EQ(Param(fail, "mediation_error_info"), "inner");
    EXPECT_EQ(Param(fail, "network_error_info"), "broken");
    EXPECT_EQ(Param(*analytics->Last("paid_ad_impression"), "ad_format"), "Rewarded_Video");
}

class AdsTrackerNotReadyTest : public HarnessTest {
protected:
    AdsTrackerNotReadyTest() : HarnessTest(HarnessOptions::ScriptedAds()) {}
};

TEST_F(AdsTrackerNotReadyTest, AdTrackEventsWaitForTheTrackerButRevenueDoesNot) {
    // Starts with the tracker's dependency check still unanswered; the answer comes further down,
    // from a worker.
    Start(false);
    ads->LoadInterstitial();
    AdInfo ad{"u", "Sim Exchange", "", 0.2};
    ads->Report().ImpressionSuccessEvent(&ad, "Banner");
    EXPECT_EQ(AdTracks(), std::vector<std::string>{}) << "dropped, not queued";
    EXPECT_EQ(analytics->Count("paid_ad_impression"), 1);
    EXPECT_EQ(attribution->revenue.size(), 1u);
    analytics->AnswerOnWorker(engine::sdk::DependencyStatus::Available);
    ads->LoadInterstitial();
    // A single entry proves that the request made before the answer was not sent later.
    EXPECT_EQ(AdTracks(), std::vector<std::string>{"request/inter"});
}

}  // namespace
}  // namespace pinfall::test
