/*
 * Runs the game harness without a display against simulated SDKs that write real files, then
 * checks what those files and the world hold. Run starts a game over the fixture's directory and
 * steps it for some seconds; Summary boils analytics.jsonl down to short strings. The consent
 * answer is stored in the same directory, so a second Run within one test starts from what the
 * first one left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"
#include "game/controller/PersistentData.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty list, because the first getline fails. A line that is not valid
// JSON makes parse throw, which fails the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AdsHeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's files. Leftovers under the same name are removed before the test starts.
        dir = fs::temp_directory_path() / ("pinfall-ads-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The caller must hold the returned harness for as long as it looks at the world; dropping the
    // result ends that game at once. An empty consent text means that no answer is supplied.
    std::unique_ptr<GameHarness> Run(double seconds, std::vector<std::string> flags,
                                     std::string consent = "") {
        HarnessOptions o;
        o.scene = nullptr;
        o.sdks = HarnessOptions::Sdks::Simulated;
        o.ads.consent = std::move(consent);
        o.ads.adsFlags = std::move(flags);
        o.ads.dataDir = dir;
        o.ads.writeFiles = true;
        o.ads.headless = true;
        auto run = std::make_unique<GameHarness>(std::move(o));
        run->StepSeconds(seconds);
        return run;
    }
    // "kind name action/format" for every record.
    std::vector<std::string> Summary() const {
        std::vector<std::string> out;
        for (auto& j : ReadLines(dir / "analytics.jsonl")) {
            std::string s = j.value("kind", "");
            if (s == "consent") s += " " + j.value("answer", "");
            // The record is deliberately not const: operator[] then adds a null for a missing key,
            // while on a const value a missing key is undefined behaviour. A load of an
            // interstitial becomes "event ad_track load/inter"; other events keep just their name.
            if (s == "event" && j["name"] == "ad_track")
                s += " ad_track " + j["params"].value("action_name", "") + "/" +
                     j["params"].value("ad_format", "");
            else if (s == "event")
                s += " " + j.value("name", "");
            out.push_back(s);
        }
        return out;
    }
    fs::path dir;
};

TEST_F(AdsHeadlessRunTest, AFreshRunRecordsConsentAndTheFirstLoads) {
    auto run = Run(8, {"fill=1", "bid=1"});
    auto& world = run->world;
    const auto s = Summary();
    auto has = [&](const std::string& line) { return std::find(s.begin(), s.end(), line) != s.end(); };
    // This run was given no consent text and has no stored answer, so a headless game is expected
    // to record an acceptance by itself.
    EXPECT_TRUE(has("consent accepted"));
    for (const char* f : {"inter", "reward_ads", "banner"}) {
        EXPECT_TRUE(has(std::string("event ad_track request/") + f)) << f;
        EXPECT_TRUE(has(std::string("event ad_track load/") + f)) << f;
    }
    EXPECT_TRUE(has("event request_amazon_inter"));
    EXPECT_TRUE(has("event paid_ad_impression")) << "the visible banner paid its impression";
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], "user_id");
    for (auto& j : ReadLines(dir / "analytics.jsonl")) EXPECT_TRUE(j.contains("time"));
    EXPECT_FALSE(ReadLines(dir / "attribution.jsonl").empty());
    EXPECT_TRUE(fs::exists(dir / "consent.json"));

    // Nothing secret goes to the debug log.
    std::ifstream settings(fs::path(PINFALL_ASSETS_DIR) / "config" / "sdk-settings.json");
    const auto j = nlohmann::json::parse(settings);
    for (auto& line : world->GetLog().CapturedMessages()) {
        EXPECT_EQ(line.find(j["MediationSdkKey"].get<std::string>()), std::string::npos) << line;
        EXPECT_EQ(line.find(j["InterstitialAdUnitId"].get<std::string>()), std::string::npos) << line;
    }
}

TEST_F(AdsHeadlessRunTest, TheConsentAnswerIsRememberedAndADenialKeepsAdsOff) {
    Run(4, {}, "deny");
    EXPECT_EQ(Summary().back(), "consent denied");
    // Only the analytics go; consent.json stays. The second run therefore starts from the
    // remembered denial, and the count below covers its records alone.
    fs::remove(dir / "analytics.jsonl");
    auto run = Run(6, {});
    auto& world = run->world;
    EXPECT_FALSE(nGame::nAds::AdsManager::Instance(*world)->IsInitCalled()) << "the remembered denial holds";
    const auto s = Summary();
    EXPECT_EQ(std::count(s.begin(), s.end(), "consent denied"), 1);
}

TEST_F(AdsHeadlessRunTest, AHeadlessInterstitialPlaysToTheEndAndRunsItsAction) {
    auto run = Run(6, {"fill=1", "inter.duration=2"}, "accept");
    auto& world = run->world;
    auto* ads = nGame::nAds::AdsManager::Instance(*world);
    ASSERT_TRUE(ads->IsInitCalled());
    // Interstitials start at the twentieth level; earlier than that, the request would neither
    // show an ad nor run its action.
    nGame::nController::PersistentData::PlayingLevel(*world).Value(25);
    int done = 0;
    ads->ShowInterstitial([&] { ++done; }, "Win");
    // At 60 frames a second this is 0.5 s, so the 2 s ad is still playing. The 150 frames further
    // down bring the total to 3 s, past the end of the ad and the short delay before its action.
    world->StepFrames(30);
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 0.0f);
    // The game's sound and music are silent under the ad.
    EXPECT_EQ(world->GetAudio().GetOutputLevel(engine::AudioGroup::Effects), 0.0f);
    EXPECT_EQ(world->GetAudio().GetOutputLevel(engine::AudioGroup::Music), 0.0f);
    world->StepFrames(150);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(world->GetServices().GetAudioVolume(), 1.0f);
    EXPECT_GT(world->GetAudio().GetOutputLevel(engine::AudioGroup::Music), 0.0f);
}

}  // namespace
}  // namespace pinfall::test
