#pragma once
// How the SDK stand-ins behave: latencies, fill and failure rates, revenue, bid success, reachability.
// Read from the "simulation" object of the settings file and from "--ads key=value" flags, both with
// the same flat keys:
//
//   online=true|false        network reachability of the simulated device
//   tablet=true|false        the mediation reports a tablet (728 x 90 banners)
//   seed=N                   seed of the stand-ins' own random generator
//   init.latency=S           seconds until the mediation reports it is initialised
//   latency=S  fill=R  fail=R  showfail=R  revenue=USD  duration=S     every format at once
//   inter.<key>=...  reward.<key>=...  banner.<key>=...                one format
//       latency: seconds a load takes; fill: share of loads that get an ad (0..1);
//       fail: share of loads that fail with a network error; showfail: share of shows that fail;
//       revenue: US dollars paid per impression; duration: seconds a full-screen ad runs
//   banner.refresh=S         seconds between banner refreshes
//   bid=R  bid.latency=S     header-bidding success rate and answer time
//   bid.init=ok|throw        whether the header-bidding start-up throws
//   networks=A,B             network names the served ads come from (picked at random)
//   consent.latency=S        seconds the consent SDK takes to answer
//   consent.dialog=S         seconds a headless consent dialog stays before it answers by itself
//   consent.answer=accept|deny   what a headless consent dialog answers
//   analytics.status=NAME    the dependency check's answer (Available, UnavailableMissing, ...)
//   analytics.latency=S      seconds the dependency check takes (on its worker thread)
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdk {

struct SimFormat {
    double latency = 1.0;
    double fillRate = 0.9;
    double failureRate = 0.0;
    double showFailureRate = 0.0;
    double revenue = 0.01;
    double duration = 5.0;
};

struct SimSettings {
    // No person watches (headless runs): overlays and the consent dialog finish by themselves.
    bool unattended = false;
    bool online = true;
    bool tablet = false;
    uint32_t seed = 1;
    double initLatency = 0.5;
    SimFormat interstitial{1.5, 0.9, 0.0, 0.0, 0.012, 5.0};
    SimFormat rewarded{2.0, 0.9, 0.0, 0.0, 0.03, 8.0};
    SimFormat banner{1.0, 0.95, 0.0, 0.0, 0.0008, 0.0};
    double bannerRefresh = 30.0;
    double bidSuccessRate = 0.7;
    double bidLatency = 0.3;
    bool bidInitThrows = false;
    std::vector<std::string> networks{"Sim Exchange"};
    double consentLatency = 0.2;
    double consentDialogSeconds = 1.5;
    bool consentHeadlessAccepts = true;
    std::string analyticsStatus = "Available";
    double analyticsLatency = 0.1;

    // Applies one key; false with a message naming the key for an unknown key or a bad value (the
    // setting keeps its value then).
    bool Apply(const std::string& key, const std::string& value, std::string& error);
    // "key=value".
    bool ApplyFlag(const std::string& flag, std::string& error);
};

}  // namespace engine::sdk
