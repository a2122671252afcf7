/*
 * A test calls Start, fires callbacks on the fakes, steps frames and then reads what the fakes
 * were sent. The fixture and the suite given to InstallAds share each fake, so both sides see the
 * same object. The constructor stops short of AdsManager::Init, which leaves room to prepare state
 * or to drive the start-up by hand.
 */
#pragma once
// A headless world with the ad manager, the consent flow and the tracker installed on fake SDKs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/sdk/fake/FakeAnalyticsSdk.h"
#include "engine/sdk/fake/FakeAttributionSdk.h"
#include "engine/sdk/fake/FakeConsentSdk.h"
#include "engine/sdk/fake/FakeHeaderBiddingSdk.h"
#include "engine/sdk/fake/FakeMediationSdk.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"
#include "game/controller/PersistentData.h"
#include "game/tracker/TrackerController.h"

namespace pinfall::test {

using engine::sdk::AnalyticsParameter;

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        world = std::make_unique<engine::World>(std::move(cfg));
        // Switched on before the ads are installed, so messages from the installation are captured
        // too.
        world->GetLog().EnableCapture(true);
        nGame::nController::PersistentData::Init(*world);
        engine::sdk::SdkSuite suite{consent, mediation, bidder, analytics, attribution};
        nGame::nAds::InstallAds(*world, nGame::nAds::AdsOptions{}, suite);
        world->StepFrames(1);
        ads = nGame::nAds::AdsManager::Instance(*world);
    }

    // Consent settled, mediation initialised, tracker ready: the state a real run reaches at start-up.
    void Start(bool trackerReady = true) {
        ads->Init();
        mediation->FireInitialized();
        // Passing false leaves the analytics question unanswered, for tests of what happens before
        // the tracker is ready.
        if (trackerReady) analytics->AnswerOnWorker(engine::sdk::DependencyStatus::Available);
        // Drops the events recorded during start-up, so a test counts from zero.
        analytics->events.clear();
    }
    void SetLevel(int playingLevel) {
        nGame::nController::PersistentData::PlayingLevel(*world).Value(playingLevel);
    }
    // Sixty frames make a second, so 1.5 steps 90. Rounding keeps a product just under a whole
    // number from losing a frame.
    void Seconds(double s) { world->StepFrames(static_cast<int>(std::lround(s * 60))); }

    // The ad_track events sent so far, as "action_name/ad_format".
    std::vector<std::string> AdTracks() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events)
            if (e.name == "ad_track") out.push_back(Param(e, "action_name") + "/" + Param(e, "ad_format"));
        return out;
    }
    // Doubles come back with six decimals, 0.5 as "0.500000". An empty result can mean a missing
    // parameter, an empty string or a value of another type, so use Names to tell whether one was
    // sent.
    static std::string Param(const engine::sdk::FakeAnalyticsSdk::Event& e, const std::string& name) {
        for (auto& p : e.parameters)
            if (p.name == name) {
                if (auto* s = std::get_if<std::string>(&p.value)) return *s;
                if (auto* d = std::get_if<double>(&p.value)) return std::to_string(*d);
            }
        return "";
    }
    // Keeps the order and any duplicates, so a test can compare the exact parameter list.
    static std::vector<std::string> Names(const engine::sdk::FakeAnalyticsSdk::Event& e) {
        std::vector<std::string> out;
        for (auto& p : e.parameters) out.push_back(p.name);
        return out;
    }

    // The fakes are declared before the world and so are destroyed after it, which keeps them
    // alive while the world shuts down.
    std::shared_ptr<engine::sdk::FakeConsentSdk> consent = std::make_shared<engine::sdk::FakeConsentSdk>();
    std::shared_ptr<engine::sdk::FakeMediationSdk> mediation = std::make_shared<engine::sdk::FakeMediationSdk>();
    std::shared_ptr<engine::sdk::FakeHeaderBiddingSdk> bidder = std::make_shared<engine::sdk::FakeHeaderBiddingSdk>();
    std::shared_ptr<engine::sdk::FakeAnalyticsSdk> analytics = std::make_shared<engine::sdk::FakeAnalyticsSdk>();
    std::shared_ptr<engine::sdk::FakeAttributionSdk> attribution = std::make_shared<engine::sdk::FakeAttributionSdk>();
    std::unique_ptr<engine::World> world;
    // Looked up in the world and not owned; valid no longer than the world is.
    nGame::nAds::AdsManager* ads = nullptr;
};

}  // namespace pinfall::test
