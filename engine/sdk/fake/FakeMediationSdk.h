/*
 * Turns the game's calls into counters, flags and a log of text lines, and answers queries from
 * fields the test sets. Loading an ad does not make it ready, and asking for initialisation does
 * not complete it: the test flips the readiness fields and calls FireInitialized. The load, show
 * and banner calls go to the log through Call, while the key, the initialisation request and the
 * extra parameters are kept in fields alone.
 */
#pragma once
// An ad-mediation SDK for tests: it records what the game asks of it and does nothing by itself; the
// test sets readiness and raises the notifications with the Fire... helpers (or through the public
// events directly).
#include <map>
#include <vector>

#include "engine/sdk/IMediationSdk.h"

namespace engine::sdk {

class FakeMediationSdk final : public IMediationSdk {
public:
    struct Loads {
        int interstitial = 0, rewarded = 0, bannersCreated = 0;
    };

    std::string sdkKey;
    // Set by the game's call, whereas initialized changes when the test says so; the gap between
    // them lets a test hold the game in its waiting state.
    bool initializeCalled = false;
    bool initialized = false;
    bool tablet = false;
    // One flag per ad kind, whatever ad unit is asked about. Showing an ad does not clear it, so
    // the test resets it to imitate a used-up ad.
    bool interstitialReady = false;
    bool rewardedReady = false;
    // Holds the latest state, while the two banner counters also count repeats: ShowBanner twice
    // leaves this true and bannerShowCalls at 2.
    bool bannerShown = false;
    int interstitialShows = 0, rewardedShows = 0, bannerShowCalls = 0, bannerHideCalls = 0;
    Loads loads;
    // Keeps the order of calls across ad kinds, which the separate counters cannot show.
    std::vector<std::string> calls;  // "LoadInterstitial <unit>", "ShowBanner <unit>", ...
    // Keyed by parameter name without the ad unit: setting the same key again, even for another
    // unit, replaces the value.
    std::map<std::string, LocalExtraValue> interstitialExtras, rewardedExtras, bannerExtras;
    BannerPosition bannerPosition = BannerPosition::TopCenter;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { initializeCalled = true; }
    bool IsInitialized() const override { return initialized; }
    bool IsTablet() const override { return tablet; }

    void LoadInterstitial(const std::string& u) override {
        ++loads.interstitial;
        Call("LoadInterstitial", u);
    }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& u) override {
        ++interstitialShows;
        Call("ShowInterstitial", u);
    }
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string& k,
                                            const LocalExtraValue& v) override {
        interstitialExtras[k] = v;
    }

    void LoadRewardedAd(const std::string& u) override {
        ++loads.rewarded;
        Call("LoadRewardedAd", u);
    }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& u) override {
        ++rewardedShows;
        Call("ShowRewardedAd", u);
    }
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string& k,
                                          const LocalExtraValue& v) override {
        rewardedExtras[k] = v;
    }

    void CreateBanner(const std::string& u, BannerPosition p) override {
        ++loads.bannersCreated;
        // Creation and later moves write the same field, so it holds the last position asked for.
        // The log line carries the unit but not the position.
        bannerPosition = p;
        Call("CreateBanner", u);
    }
    void UpdateBannerPosition(const std::string& u, BannerPosition p) override {
        bannerPosition = p;
        Call("UpdateBannerPosition", u);
    }
    void ShowBanner(const std::string& u) override {
        bannerShown = true;
        ++bannerShowCalls;
        Call("ShowBanner", u);
    }
    void HideBanner(const std::string& u) override {
        bannerShown = false;
        ++bannerHideCalls;
        Call("HideBanner", u);
    }
    void SetBannerLocalExtraParameter(const std::string&, const std::string& k,
                                      const LocalExtraValue& v) override {
        bannerExtras[k] = v;
    }

    // Marks the SDK initialised and raises the notification.
    void FireInitialized() {
        // Set before the notification, so a handler that calls IsInitialized already gets true. To
        // test a failed start, raise onSdkInitialized directly with a false configuration.
        initialized = true;
        onSdkInitialized.Invoke(SdkConfiguration{true});
    }

private:
    void Call(const char* what, const std::string& unit) { calls.push_back(std::string(what) + " " + unit); }
};

}  // namespace engine::sdk
