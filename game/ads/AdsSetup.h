#pragma once
// Installs advertising and analytics into a world: the survive-load nodes carrying AdsManager,
// GDPRScript and TrackerController, on the local simulated SDKs (or on SDKs a test hands in). The
// identifiers come from <assets>/config/sdk-settings.json; its "simulation" object and the --ads flags
// shape the simulated SDKs.
//
// --ads key=value (repeatable; the same keys as the settings file's "simulation" object):
//   online=true|false          network reachability of the device
//   tablet=true|false          the mediation reports a tablet (728 x 90 banners)
//   seed=N                     seed of the simulated SDKs' own random numbers
//   init.latency=S             seconds until the mediation is initialised
//   latency=S fill=R fail=R showfail=R revenue=USD duration=S
//                              every format at once, or one format with an inter., reward. or banner.
//                              prefix: load time, share of loads filled (0..1), share of loads failing
//                              with a network error, share of shows failing, US dollars per impression,
//                              seconds a full-screen ad runs
//   banner.refresh=S           seconds between banner refreshes
//   bid=R bid.latency=S        header-bidding success rate and answer time; bid.init=ok|throw
//   networks=A,B               network names the ads come from
//   consent.latency=S consent.dialog=S consent.answer=accept|deny
//                              consent answer time; how long an unattended dialog waits and what it says
//   analytics.status=NAME analytics.latency=S
//                              the dependency check's answer (Available, UnavailableMissing, ...) and time
// --consent accept|deny|error  answers the consent dialog for the player, or makes the consent update fail.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/SdkSuite.h"

namespace engine {
class World;
}

namespace nGame::nAds {

struct AdsOptions {
    std::string consent = "";           // "", "accept", "deny", "error"
    std::vector<std::string> adsFlags;  // "--ads key=value" overrides, as "key=value"
    std::filesystem::path dataDir;      // where analytics.jsonl, attribution.jsonl and consent.json go
    bool writeFiles = false;            // false: the SDK records stay in memory
    bool headless = false;              // no person watches: overlays finish by themselves
    // Seconds from start-up to the consent flow (the form, when one is required).
    double consentDelay = 1.0;
};

// Once at boot, with the simulated SDKs. Bad settings or flags are logged as errors and skipped.
void InstallAds(engine::World& world, const AdsOptions& options);
// The same with the given SDKs (tests pass fakes); options.consent and options.adsFlags are not used.
void InstallAds(engine::World& world, const AdsOptions& options, engine::sdk::SdkSuite sdks);

}  // namespace nGame::nAds
