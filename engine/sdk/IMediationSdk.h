#pragma once
// The ad-mediation SDK: loads and shows interstitials, rewarded videos and a banner, and tells the game
// what happened through the notifications below (always on the main thread). Each notification carries
// the ad unit it is about and the ad or error data of that moment.
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/AdTypes.h"

namespace engine::sdk {

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

class IMediationSdk {
public:
    using Unit = const std::string&;

    virtual ~IMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsTablet() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                    const LocalExtraValue& value) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  const LocalExtraValue& value) = 0;

    // Creating a banner starts its loading; it refreshes itself while it exists.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const LocalExtraValue& value) = 0;

    Event<const SdkConfiguration&> onSdkInitialized;

    struct InterstitialEvents {
        Event<Unit, const AdInfo&> onLoaded;
        Event<Unit, const AdError&> onLoadFailed;
        Event<Unit, const AdInfo&> onDisplayed;
        Event<Unit, const AdError&, const AdInfo&> onDisplayFailed;
        Event<Unit, const AdInfo&> onClicked;
        Event<Unit, const AdInfo&> onHidden;
        Event<Unit, const AdInfo&> onRevenuePaid;
    } interstitial;

    struct RewardedEvents {
        Event<Unit, const AdInfo&> onLoaded;
        Event<Unit, const AdError&> onLoadFailed;
        Event<Unit, const AdInfo&> onDisplayed;
        Event<Unit, const AdError&, const AdInfo&> onDisplayFailed;
        Event<Unit, const AdInfo&> onClicked;
        Event<Unit, const AdInfo&> onHidden;
        Event<Unit, const AdReward&, const AdInfo&> onReceivedReward;
        Event<Unit, const AdInfo&> onRevenuePaid;
    } rewarded;

    struct BannerEvents {
        Event<Unit, const AdInfo&> onLoaded;
        Event<Unit, const AdError&> onLoadFailed;
        Event<Unit, const AdInfo&> onClicked;
        Event<Unit, const AdInfo&> onRevenuePaid;
    } banner;
};

}  // namespace engine::sdk
