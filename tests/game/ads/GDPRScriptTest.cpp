/*
 * Walks the start of the ads from the consent request to the first loads, with the test giving
 * each answer by hand. Consent is asked for after a second, then come the update answer, the form
 * answer and the start of the ads. From there the mediation's initialized callback starts the
 * clock for the bids, and each bid's answer leads to a load. Delays are counted in frames, 60 to
 * the second, and bids are answered in the order they were requested.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/controller/PersistentData.h"
#include "game/tracker/TrackerController.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using engine::sdk::ConsentError;

constexpr const char* kComplete = "Consent complete, Not Implement: Loading Wait for User Consent";

class GDPRScriptTest : public HarnessTest {
protected:
    GDPRScriptTest() : HarnessTest(HarnessOptions::ScriptedAds()) {}
};

TEST_F(GDPRScriptTest, AsksForConsentOneSecondAfterStart) {
    // 58 frames are still too few and 60 are enough, which leaves a frame of slack on the exact
    // moment.
    world->StepFrames(58);
    EXPECT_EQ(consent->updateRequests, 0);
    world->StepFrames(2);
    EXPECT_EQ(consent->updateRequests, 1);
}

// One path through the consent flow; an empty error means that the step is answered without one.
struct ConsentCase {
    const char* name;
    std::optional<ConsentError> updateError;
    std::optional<ConsentError> formError;
    bool canRequestAds;
    bool adsStart;
    const char* errorLine;  // logged before the completion line, or null
    // Lets gtest print the case by name instead of dumping its bytes.
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentFlowTest : public GDPRScriptTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlowTest, SettlesConsentThenStartsAds) {
    const ConsentCase& c = GetParam();
    // Set before any frame runs, so the flow finds it whenever it looks.
    consent->canRequestAds = c.canRequestAds;
    world->StepFrames(60);
    ASSERT_TRUE(consent->AnswerUpdate(c.updateError));
    // After a failed update no form is requested, so there is none to answer.
    if (!c.updateError) {
        ASSERT_TRUE(consent->AnswerForm(c.formError));
    }
    EXPECT_EQ(consent->formRequests, c.updateError ? 0 : 1);
    EXPECT_EQ(ads->IsInitCalled(), c.adsStart);
    EXPECT_EQ(mediation->initializeCalled, c.adsStart);
    EXPECT_EQ(world->GetLog().CountCaptured(kComplete), c.adsStart ? 1 : 0);
    if (c.errorLine) {
        auto lines = world->GetLog().CapturedMessages();
        auto it = std::find(lines.begin(), lines.end(), c.errorLine);
        ASSERT_NE(it, lines.end());
        // The completion line must follow the error directly, with nothing logged in between.
        EXPECT_EQ(*(it + 1), kComplete);
    }
}

// The two error rows start the ads although canRequestAds is false: an error in either step lets
// the flow go on, while a clean run with a refusal does not start them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFlowTest,
    ::testing::Values(ConsentCase{"Allowed", std::nullopt, std::nullopt, true, true, nullptr},
                      ConsentCase{"NotAllowed", std::nullopt, std::nullopt, false, false, nullptr},
                      ConsentCase{"UpdateError", ConsentError{3, "update failed"}, std::nullopt, false, true,
                                  "update failed"},
                      ConsentCase{"FormError", std::nullopt, ConsentError{4, "form failed"}, false, true,
                                  "form failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, InitStartsTheSdksAndSchedulesTheFirstLoads) {
    bidder->initializeThrows = "boom";
    ads->Init();
    EXPECT_EQ(world->GetLog().CountCaptured("amazon init fail   boom"), 1);
    EXPECT_TRUE(mediation->initializeCalled) << "a bidding failure does not stop the mediation start-up";
    EXPECT_EQ(mediation->sdkKey.size(), 86u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(ads->IdsAdmobBidding[0].rfind("ca-app-pub-", 0), 0u);
    mediation->FireInitialized();
    EXPECT_EQ(world->GetLog().CountCaptured("MAX SDK Initialized"), 1);
    // The delay runs from the initialized callback: nothing at 59 frames, both full-screen bids at
    // 60.
    world->StepFrames(59);
    EXPECT_TRUE(bidder->requests.empty());
    world->StepFrames(1);
    ASSERT_EQ(bidder->requests.size(), 2u) << "interstitial and rewarded bids at 1 s";
    EXPECT_EQ(bidder->requests[0].width, 320);
    EXPECT_EQ(bidder->requests[0].height, 480);
    world->StepFrames(60);
    ASSERT_EQ(bidder->requests.size(), 3u) << "the banner's bid at 2 s";
    EXPECT_FALSE(bidder->requests[2].video);
    EXPECT_EQ(bidder->requests[2].width, 320);
    EXPECT_EQ(bidder->requests[2].height, 50);
}

TEST_F(GDPRScriptTest, TheFirstBidAnswerDecidesWhetherTheNextLoadBidsAgain) {
    Start();
    world->StepFrames(60);
    // Answers the oldest open bid. The failure leaves the first-load flag set, so the next
    // interstitial load bids again; the success below clears the rewarded one.
    ASSERT_TRUE(bidder->Fail("timeout"));  // interstitial
    EXPECT_TRUE(ads->IsFirstLoadInters);
    EXPECT_EQ(mediation->loads.interstitial, 1) << "a failed bid still loads the ad";
    // The failed bid is handed on as well: the mediation gets the error under its own key, where a
    // success passes the response.
    EXPECT_TRUE(
        std::holds_alternative<engine::sdk::BidError>(mediation->interstitialExtras.at("amazon_ad_error")));
    EXPECT_TRUE(bidder->requests[0].released);
    ASSERT_TRUE(bidder->Succeed());  // rewarded
    EXPECT_FALSE(ads->IsFirstLoadReward);
    EXPECT_EQ(mediation->loads.rewarded, 1);
    EXPECT_TRUE(mediation->rewardedExtras.count("amazon_ad_response"));
    auto* failed = analytics->Last("request_amazon_inter");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Names(*failed), (std::vector<std::string>{"result", "error_message"}));
    EXPECT_EQ(Param(*failed, "error_message"), "timeout");
    ASSERT_NE(analytics->Last("request_amazon_reward"), nullptr);
    EXPECT_EQ(Param(*analytics->Last("request_amazon_reward"), "result"), "success");

    world->StepFrames(60);
    ASSERT_TRUE(bidder->Succeed());  // banner
    std::vector<std::string> verbs;
    // Each recorded call starts with its verb, followed by a space and the arguments; the verb
    // alone is kept.
    for (auto& call : mediation->calls) verbs.push_back(call.substr(0, call.find(' ')));
    // Guards the step back of three from the end below.
    ASSERT_GE(verbs.size(), 3u);
    // Creating comes first, then the position, then showing. Earlier calls do not matter, so only
    // the tail is compared.
    EXPECT_EQ(std::vector<std::string>(verbs.end() - 3, verbs.end()),
              (std::vector<std::string>{"CreateBanner", "UpdateBannerPosition", "ShowBanner"}));
    EXPECT_EQ(mediation->bannerPosition, engine::sdk::BannerPosition::BottomCenter);
    EXPECT_EQ(mediation->loads.bannersCreated, 1);
    EXPECT_EQ(AdTracks(),
              (std::vector<std::string>{"request/inter", "request/reward_ads", "request/banner"}));
}

}  // namespace
}  // namespace pinfall::test
