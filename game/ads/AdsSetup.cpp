#include "game/ads/AdsSetup.h"

#include "engine/core/World.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/sim/SimAnalyticsSdk.h"
#include "engine/sdk/sim/SimAttributionSdk.h"
#include "engine/sdk/sim/SimConsentSdk.h"
#include "engine/sdk/sim/SimHeaderBiddingSdk.h"
#include "engine/sdk/sim/SimMediationSdk.h"
#include "engine/services/Services.h"
#include "game/ads/AdsDebugKeys.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/GDPRScript.h"
#include "game/tracker/TrackerController.h"

namespace nGame::nAds {

namespace fs = std::filesystem;
using namespace engine::sdk;

namespace {

constexpr const char* kSettingsFile = "sdk-settings.json";

nlohmann::json LoadSettings(engine::World& world) {
    std::vector<std::string> errors;
    nlohmann::json j = ReadSdkSettingsFile(world.GetAssetsDir() / "config" / kSettingsFile, errors);
    for (auto& e : errors) world.GetLog().Error("ads settings: " + e);
    return j;
}

void ReportErrors(engine::World& world, const std::vector<std::string>& errors) {
    for (auto& e : errors) world.GetLog().Error(std::string("ads settings: ") + kSettingsFile + ": " + e);
}

SimSettings BuildSimSettings(engine::World& world, const nlohmann::json& file, const AdsOptions& o) {
    SimSettings sim;
    std::string error;
    if (file.contains("simulation")) {
        const auto& s = file["simulation"];
        if (!s.is_object()) {
            world.GetLog().Error(std::string("ads settings: ") + kSettingsFile + ": \"simulation\" must be an object");
        } else {
            for (auto& [key, value] : s.items()) {
                std::string text;
                if (value.is_string()) text = value.get<std::string>();
                else if (value.is_array()) {
                    for (auto& v : value) text += (text.empty() ? "" : ",") + (v.is_string() ? v.get<std::string>() : v.dump());
                } else text = value.dump();
                if (!sim.Apply(key, text, error)) world.GetLog().Error(std::string("ads settings: ") + kSettingsFile + ": " + error);
            }
        }
    }
    for (const auto& flag : o.adsFlags)
        if (!sim.ApplyFlag(flag, error)) world.GetLog().Error("--ads: " + error);
    sim.unattended = o.headless || world.IsHeadless();
    return sim;
}

SdkSuite BuildSimulatedSdks(engine::World& world, const AdsOptions& o, const nlohmann::json& file) {
    const SimSettings sim = BuildSimSettings(world, file, o);
    world.GetServices().SetNetworkReachable(sim.online);

    auto now = [&world] { return world.GetClock().Now(); };
    const bool files = o.writeFiles && !o.dataDir.empty();
    auto analyticsFile = std::make_shared<JsonlRecorder>(files ? o.dataDir / "analytics.jsonl" : fs::path(), now,
                                                         &world.GetLog());
    auto attributionFile = std::make_shared<JsonlRecorder>(files ? o.dataDir / "attribution.jsonl" : fs::path(),
                                                           now, &world.GetLog());

    SimConsentSdk::Mode mode = SimConsentSdk::Mode::Ask;
    if (!SimConsentSdk::ParseMode(o.consent, mode))
        world.GetLog().Error("--consent must be accept, deny or error (got \"" + o.consent + "\"); asking the player");
    DependencyStatus status = DependencyStatus::Available;
    ParseDependencyStatus(sim.analyticsStatus, status);

    SdkSuite suite;
    suite.consent = std::make_shared<SimConsentSdk>(world, sim, mode, files ? o.dataDir / "consent.json" : fs::path(),
                                                    analyticsFile);
    suite.mediation = std::make_shared<SimMediationSdk>(world, sim);
    suite.headerBidding = std::make_shared<SimHeaderBiddingSdk>(world, sim);
    suite.analytics = std::make_shared<SimAnalyticsSdk>(
        analyticsFile, [&world] { return world.GetTime().GetRealtimeSinceStartup(); }, status, sim.analyticsLatency);
    suite.attribution = std::make_shared<SimAttributionSdk>(attributionFile);
    return suite;
}

void Install(engine::World& world, const AdsOptions& o, SdkSuite sdks, const nlohmann::json& file) {
    if (AdsManager::Instance(world)) {
        world.GetLog().Warning("ads: already installed");
        return;
    }
    if (!sdks.IsComplete()) {
        world.GetLog().Error("ads: an SDK is missing; ads and analytics stay off");
        return;
    }
    std::vector<std::string> errors;
    AdsSettings settings = AdsSettings::FromJson(file, errors);
    Analytics::AdjustEvents tokens = Analytics::AdjustEvents::FromJson(
        file.contains("AdjustEvents") ? file["AdjustEvents"] : nlohmann::json(), errors);
    ReportErrors(world, errors);

    // The tracker goes first, so the first ad reports find it.
    auto trackerNode = engine::Node::Create("Tracker");
    auto* tracker = trackerNode->AddComponent<Analytics::TrackerController>();
    tracker->Configure(sdks.analytics, sdks.attribution, std::move(tokens));
    if (file.contains("tracker") && file["tracker"].is_object())
        tracker->enableLog = file["tracker"].value("enableLog", false);
    world.Adopt(std::move(trackerNode));

    auto adsNode = engine::Node::Create("Ads");
    adsNode->AddComponent<SdkHost>()->SetSuite(sdks);
    adsNode->AddComponent<AdsManager>()->Configure(sdks, std::move(settings));
    adsNode->AddComponent<GDPRScript>()->Configure(sdks.consent);
    if (!o.headless && !world.IsHeadless()) adsNode->AddComponent<AdsDebugKeys>();
    world.Adopt(std::move(adsNode));
}

}  // namespace

void InstallAds(engine::World& world, const AdsOptions& options) {
    const nlohmann::json file = LoadSettings(world);
    Install(world, options, BuildSimulatedSdks(world, options, file), file);
}

void InstallAds(engine::World& world, const AdsOptions& options, SdkSuite sdks) {
    Install(world, options, std::move(sdks), LoadSettings(world));
}

}  // namespace nGame::nAds
