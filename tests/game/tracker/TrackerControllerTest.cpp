/*
 * Drives the tracker against fake analytics and attribution SDKs and checks what reaches each of
 * them. The fixture wires a tracker into a small world, and a test then answers the dependency
 * check, which opens or keeps shut the way for events. Records go to analytics as a name with text
 * parameters, while milestones go to analytics and, if they have a token, to attribution too. Most
 * cases therefore call Ready first and then read the fakes. The last test needs no world: it
 * checks how the token table is read from JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/fake/FakeAnalyticsSdk.h"
#include "engine/sdk/fake/FakeAttributionSdk.h"
#include "engine/services/Services.h"
#include "game/tracker/Tracker.h"

namespace pinfall::test {
namespace {

using namespace Analytics;
using engine::sdk::DependencyStatus;

// The dependency check is still unanswered when a test body starts, so each test picks the answer
// itself.
class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() {
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        world = std::make_unique<engine::World>(std::move(cfg));
        // Capture must be on before the tracker runs, since the tests count and read the logged
        // lines afterwards.
        world->GetLog().EnableCapture(true);
        AdjustEvents tokens;
        // Only this milestone gets a token; fs_level_win_40 stays without one, to show what
        // happens then.
        tokens.Set("fs_level_win_30", "ab12cd");
        auto node = engine::Node::Create("Tracker");
        tracker = node->AddComponent<TrackerController>();
        // The SDKs and tokens are handed over before the node joins the world, so they are in
        // place when the first frame runs.
        tracker->Configure(analytics, attribution, tokens);
        world->Adopt(std::move(node));
        world->StepFrames(1);
    }
    // No frame is stepped after the answer: the tests expect the tracker to be ready at once. A
    // failed assertion here leaves only this helper, not the calling test.
    void Ready() { ASSERT_TRUE(analytics->AnswerOnWorker(DependencyStatus::Available)); }
    // Flattens the newest event into pairs, its name first under "event" and then the parameters
    // in the order they were sent, so one comparison covers names, values and order. At least one
    // event must have been sent. std::get throws if a parameter holds anything but a string.
    std::vector<std::pair<std::string, std::string>> Sent() const {
        std::vector<std::pair<std::string, std::string>> out;
        const auto& e = analytics->events.back();
        out.emplace_back("event", e.name);
        for (auto& p : e.parameters) out.emplace_back(p.name, std::get<std::string>(p.value));
        return out;
    }

    // The test shares the fakes with the tracker to inspect them. They are declared before the
    // world, so they exist when the constructor body runs and the world is destroyed before them.
    std::shared_ptr<engine::sdk::FakeAnalyticsSdk> analytics =
        std::make_shared<engine::sdk::FakeAnalyticsSdk>();
    std::shared_ptr<engine::sdk::FakeAttributionSdk> attribution =
        std::make_shared<engine::sdk::FakeAttributionSdk>();
    std::unique_ptr<engine::World> world;
    // Not owned: it points into the node that the world adopted.
    TrackerController* tracker = nullptr;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(TrackerTest, RegistersAndSetsTheUserIdAtCreation) {
    EXPECT_EQ(TrackerController::Instance(*world), tracker);
    EXPECT_EQ(analytics->userId, world->GetServices().GetDevice().uniqueId);
    EXPECT_EQ(analytics->dependencyChecks, 1);
}

TEST_F(TrackerTest, EventsBeforeTheDependencyAnswerAreDropped) {
    Feature_COIN coin;
    coin.value = "5";
    Tracker::LogEvent(*world, coin);
    Tracker::LogEventML(*world, ML_EVENT_TYPE::fs_level_win_30);
    EXPECT_TRUE(analytics->events.empty());
    Ready();
    EXPECT_TRUE(tracker->IsReady());
    Tracker::LogEvent(*world, coin);
    // Two calls came before the answer and one after it, so a queue that was flushed on Ready
    // would give 3 events here.
    EXPECT_EQ(analytics->events.size(), 1u) << "nothing was queued";
}

TEST_F(TrackerTest, AFailedDependencyCheckIsLoggedOnceAndKeepsTheTrackerOff) {
    ASSERT_TRUE(analytics->AnswerOnWorker(DependencyStatus::UnavailableMissing));
    // Extra frames give a repeated message the chance to show up; the count must still be 1.
    world->StepFrames(3);
    EXPECT_EQ(
        world->GetLog().CountCaptured("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    Tracker::LogEvent(*world, Feature_COIN{});
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(TrackerTest, RecordsBecomeEventsWithoutTheirEmptyProperties) {
    Ready();
    Feature_AD_TRACK track;
    track.action_name = Feature_AD_TRACK::ACTION_NAME::request;
    track.ad_format = Feature_AD_TRACK::Ad_Format::banner;
    track.ad_platform = Feature_AD_TRACK::Ad_Platform::AppLovin;
    // The filter is case-sensitive: "NONE" counts as empty and the parameter disappears, while
    // "none" below is an ordinary value.
    track.placement = "NONE";
    track.status_internet = "1";
    track.ad_unit_name = "none";
    tracker->LogEvent(&track);
    EXPECT_EQ(Sent(), (Pairs{{"event", "ad_track"},
                             {"action_name", "request"},
                             {"ad_format", "banner"},
                             {"ad_platform", "AppLovin"},
                             {"status_internet", "1"},
                             {"ad_unit_name", "none"}}))
        << "value 0 is kept, \"NONE\" is dropped, lower-case \"none\" is sent";

    Feature_LEVEL_STATUS level;
    level.result = Feature_LEVEL_STATUS::RESULT::_win;
    Tracker::LogEvent(*world, level);
    EXPECT_EQ(Sent(), (Pairs{{"event", "level_status"}, {"result", "_win"}}));

    Feature_BOOSTER booster;
    // A value without a matching enumerator is sent as its number, "7", instead of being dropped.
    booster.type = static_cast<Feature_BOOSTER::TYPE>(7);
    booster.receipt_type = Feature_BOOSTER::RECEIPT_TYPE::_daily_reward;
    Tracker::LogEvent(*world, booster);
    EXPECT_EQ(Sent(), (Pairs{{"event", "booster"}, {"type", "7"}, {"receipt_type", "_daily_reward"}}));

    // A null record sends nothing, so the count stays at the three events above. The type is
    // spelled out because it can't be deduced from nullptr.
    tracker->LogEvent<Feature_COIN>(nullptr);
    EXPECT_EQ(analytics->events.size(), 3u);
}

TEST_F(TrackerTest, UserPropertiesNeedANameAndAValue) {
    Ready();
    USER_PROPERTIES p;
    // The default record already has the name "unlock_level" but no value, so nothing is set until
    // the value is filled in.
    Tracker::SetUserProperties(*world, p);
    EXPECT_TRUE(analytics->userProperties.empty());
    p.value = "12";
    Tracker::SetUserProperties(*world, p);
    ASSERT_EQ(analytics->userProperties.size(), 1u);
    EXPECT_EQ(analytics->userProperties[0], (std::pair<std::string, std::string>{"unlock_level", "12"}));
}

TEST_F(TrackerTest, MilestonesGoToAttributionUnderTheirTokens) {
    Ready();
    Tracker::LogEventML(*world, ML_EVENT_TYPE::fs_level_win_30);
    Tracker::LogEventML(*world, ML_EVENT_TYPE::fs_level_win_40);
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"fs_level_win_30", "fs_level_win_40"}));
    EXPECT_TRUE(analytics->events[0].parameters.empty());
    // Both milestones reached analytics, but only the one with a token reached attribution, and
    // under the token instead of its name.
    EXPECT_EQ(attribution->events, std::vector<std::string>{"ab12cd"});
    EXPECT_EQ(tracker->GetEventKey("fs_level_win_30"), "ab12cd");
    // Keys match by exact case, and an unknown key gives an empty string.
    EXPECT_EQ(tracker->GetEventKey("FS_LEVEL_WIN_30"), "");
}

TEST_F(TrackerTest, TheDebugEchoDoesNotPrintAdUnitIds) {
    Ready();
    tracker->enableLog = true;
    Feature_AD_TRACK track;
    track.ad_unit_name = "0123456789abcdef";
    tracker->LogEvent(&track);
    const auto lines = world->GetLog().CapturedMessages();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 tests for a prefix. It shows that the last line is the echo itself, so
    // the missing id below is not just a matter of looking at another message.
    EXPECT_EQ(lines.back().rfind("LogEvent: event_Name: ad_track parameters: ", 0), 0u);
    EXPECT_EQ(lines.back().find("0123456789abcdef"), std::string::npos);
}

// Each rejected entry has one thing wrong: "ABC123" differs from the accepted token only in case,
// and "other" has a good token under an unknown name. That makes two errors and one token kept.
TEST(AdjustEventsTest, KeepsOnlyWellFormedTokensOfKnownMilestones) {
    std::vector<std::string> errors;
    auto tokens = AdjustEvents::FromJson(
        nlohmann::json{{"fs_level_win_30", "abc123"}, {"fs_level_win_40", "ABC123"}, {"other", "abc123"}},
        errors);
    EXPECT_EQ(tokens.Get("fs_level_win_30"), "abc123");
    EXPECT_EQ(tokens.Get("fs_level_win_40"), "");
    ASSERT_EQ(errors.size(), 2u);
    for (auto& e : errors) EXPECT_EQ(e.find("ABC123"), std::string::npos) << "values are never echoed";
}

}  // namespace
}  // namespace pinfall::test
