/*
 * Boots advertising and analytics: it reads the settings file, gets a set of SDK objects and adds
 * a tracker node and an ads node to the world. One entry point builds simulated SDKs, the other
 * takes ready ones, and both end in the same install step. A Settings value travels along the
 * whole path and gathers problems as each reader checks its part, so it is judged after the last
 * reader has run. Problems do not stop the nodes from being made; they leave out the consent step,
 * and the ad manager is then not started.
 */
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

// The settings file's content, and what is wrong with it.
struct Settings {
    fs::path path;
    nlohmann::json file = nlohmann::json::object();
    std::string fileError;              // the file as a whole cannot be used: "is empty", ...
    std::vector<std::string> problems;  // values of the wrong form, each naming its setting
    // The answer is final once the ids, the event tokens and the tracker switch have been checked
    // too; right after loading it speaks for the file as a whole and not for its values.
    bool Usable() const { return fileError.empty() && problems.empty(); }
};

Settings LoadSettings(engine::World& world) {
    Settings s;
    s.path = world.GetAssetsDir() / "config" / kSettingsFile;
    std::vector<std::string> errors;
    s.file = ReadSdkSettingsFile(s.path, errors);
    if (!errors.empty()) s.fileError = errors.front();
    return s;
}

// Every problem goes to the debug log and the first one to the player. Any problem keeps ads off for
// the run: ids read from a half-broken file may be the wrong ones.
void ReportSettings(engine::World& world, const Settings& s) {
    if (s.Usable()) return;
    std::string line;
    if (!s.fileError.empty()) {
        line = s.path.string() + " " + s.fileError;
        world.GetLog().Error(std::string("ads settings: ") + kSettingsFile + " " + s.fileError);
    } else {
        for (auto& p : s.problems)
            world.GetLog().Error(std::string("ads settings: ") + kSettingsFile + ": " + p);
        // Not usable and no file error means at least one problem, so front() has an element. With
        // three problems the player reads the first and "(and 2 more in the log)".
        line = s.path.string() + ": " + s.problems.front();
        if (s.problems.size() > 1)
            line += " (and " + std::to_string(s.problems.size() - 1) + " more in the log)";
    }
    world.GetLog().UserError(line + "; ads are off for this run");
}

// The file's values go in first and the command-line flags after them, so a flag is applied on top
// of the file. The two fail differently: a bad value in the file joins the settings problems and
// so keeps ads off, while a bad flag is told to the player and the run carries on.
SimSettings BuildSimSettings(engine::World& world, Settings& settings, const AdsOptions& o) {
    SimSettings sim;
    std::string error;
    const nlohmann::json& file = settings.file;
    if (file.contains("simulation")) {
        const auto& s = file["simulation"];
        if (!s.is_object()) {
            settings.problems.push_back("\"simulation\" must be an object");
        } else {
            for (auto& [key, value] : s.items()) {
                // Apply takes text, so each JSON value is flattened: 0.5 becomes "0.5", true
                // becomes "true" and ["A", "B"] becomes "A,B". Strings are taken with get because
                // dump would leave their quotes on.
                std::string text;
                if (value.is_string())
                    text = value.get<std::string>();
                else if (value.is_array()) {
                    for (auto& v : value) {
                        if (!text.empty()) text += ',';
                        text += v.is_string() ? v.get<std::string>() : v.dump();
                    }
                } else
                    text = value.dump();
                if (!sim.Apply(key, text, error)) settings.problems.push_back("simulation: " + error);
            }
        }
    }
    for (const auto& flag : o.adsFlags)
        if (!sim.ApplyFlag(flag, error)) world.GetLog().UserError("--ads " + flag + ": " + error);
    // Set last, so neither the file nor a flag has the final word on it.
    sim.unattended = o.headless || world.IsHeadless();
    return sim;
}

SdkSuite BuildSimulatedSdks(engine::World& world, const AdsOptions& o, Settings& settings) {
    const SimSettings sim = BuildSimSettings(world, settings, o);
    world.GetServices().SetNetworkReachable(sim.online);

    // Holds the world by reference, so the recorders given this clock must not call it after the
    // world is gone.
    auto now = [&world] { return world.GetClock().Now(); };
    // Without both the switch and a folder, the recorders and the consent SDK are given empty
    // paths.
    const bool files = o.writeFiles && !o.dataDir.empty();
    // This one recorder goes to both the consent and the analytics SDK, so what they record lands
    // in the same place.
    auto analyticsFile = std::make_shared<JsonlRecorder>(files ? o.dataDir / "analytics.jsonl" : fs::path(),
                                                         now, &world.GetLog());
    auto attributionFile = std::make_shared<JsonlRecorder>(
        files ? o.dataDir / "attribution.jsonl" : fs::path(), now, &world.GetLog());

    SimConsentSdk::Mode mode = SimConsentSdk::Mode::Ask;
    if (!SimConsentSdk::ParseMode(o.consent, mode))
        world.GetLog().UserError("--consent must be accept, deny or error (got \"" + o.consent +
                                 "\"); asking the player");
    DependencyStatus status = DependencyStatus::Available;
    ParseDependencyStatus(sim.analyticsStatus, status);

    SdkSuite suite;
    suite.consent = std::make_shared<SimConsentSdk>(
        world, sim, mode, files ? o.dataDir / "consent.json" : fs::path(), analyticsFile);
    suite.mediation = std::make_shared<SimMediationSdk>(world, sim);
    suite.headerBidding = std::make_shared<SimHeaderBiddingSdk>(world, sim);
    suite.analytics = std::make_shared<SimAnalyticsSdk>(
        analyticsFile, [&world] { return world.GetTime().GetRealtimeSinceStartup(); }, status,
        sim.analyticsLatency);
    suite.attribution = std::make_shared<SimAttributionSdk>(attributionFile);
    return suite;
}

// A missing "tracker" or "enableLog" is fine and means false. A value of the wrong type also gives
// false but adds a problem, which keeps ads off for the run: {"enableLog": "true"} is such a case,
// being a string and not a boolean.
bool ReadTrackerLog(const nlohmann::json& file, std::vector<std::string>& problems) {
    if (!file.contains("tracker")) return false;
    const auto& t = file["tracker"];
    if (!t.is_object()) return problems.push_back("\"tracker\" must be an object"), false;
    if (!t.contains("enableLog")) return false;
    if (!t["enableLog"].is_boolean())
        return problems.push_back("\"tracker.enableLog\" must be true or false"), false;
    return t["enableLog"].get<bool>();
}

void Install(engine::World& world, const AdsOptions& o, SdkSuite sdks, Settings settings) {
    if (AdsManager::Instance(world)) {
        world.GetLog().Warning("ads: already installed");
        return;
    }
    if (!sdks.IsComplete()) {
        world.GetLog().Error("ads: an SDK is missing; ads and analytics stay off");
        return;
    }
    const nlohmann::json& file = settings.file;
    // A file that cannot be read has nothing more to report than that.
    std::vector<std::string> ignored;
    auto& problems = settings.fileError.empty() ? settings.problems : ignored;
    AdsSettings ids = AdsSettings::FromJson(file, problems);
    Analytics::AdjustEvents tokens = Analytics::AdjustEvents::FromJson(
        file.contains("AdjustEvents") ? file["AdjustEvents"] : nlohmann::json(), problems);
    const bool trackerLog = ReadTrackerLog(file, problems);
    // Runs after all three readers above, so the count in the player's message covers their
    // findings as well.
    ReportSettings(world, settings);

    // The tracker goes first, so the first ad reports find it.
    auto trackerNode = engine::Node::Create("Tracker");
    auto* tracker = trackerNode->AddComponent<Analytics::TrackerController>();
    tracker->Configure(sdks.analytics, sdks.attribution, std::move(tokens));
    tracker->enableLog = trackerLog;
    // Adopting hands the node over to the world, so its component is fully configured before this
    // point. The ads node below keeps to the same order.
    world.Adopt(std::move(trackerNode));

    auto adsNode = engine::Node::Create("Ads");
    adsNode->AddComponent<SdkHost>()->SetSuite(sdks);
    adsNode->AddComponent<AdsManager>()->Configure(sdks, std::move(ids));
    // Without the consent flow the manager is never started: ads stay off, as after a denial.
    if (settings.Usable()) adsNode->AddComponent<GDPRScript>()->Configure(sdks.consent, o.consentDelay);
    if (!o.headless && !world.IsHeadless()) adsNode->AddComponent<AdsDebugKeys>();
    world.Adopt(std::move(adsNode));
}

}  // namespace

void InstallAds(engine::World& world, const AdsOptions& options) {
    Settings settings = LoadSettings(world);
    // Must come before Install: this call can still add problems from the "simulation" object, and
    // Install takes the settings away and judges them.
    SdkSuite sdks = BuildSimulatedSdks(world, options, settings);
    Install(world, options, std::move(sdks), std::move(settings));
}

// The settings file is still read here for the ids and tokens, so a broken one keeps ads off even
// with SDKs handed in. Its "simulation" object is not looked at.
void InstallAds(engine::World& world, const AdsOptions& options, SdkSuite sdks) {
    Install(world, options, std::move(sdks), LoadSettings(world));
}

}  // namespace nGame::nAds
