#pragma once
// The game's single point of contact with advertising. Once consent is settled (GDPRScript calls Init)
// it starts the ad SDKs, keeps one interstitial, one rewarded video and one banner loaded, shows them
// on request, paces interstitials with a 20 s real-time interval, retries failed loads after
// 2^min(6, failures) s, silences the game while a full-screen ad is up, and reports every step.
//
// The stored callbacks are single slots of the world's manager: a second request before the first
// completes replaces the first request's callback. Everything runs on the main thread; delays are timed
// sequences on this component ("schedule in N s" is game time, the interval and the reward delay are real
// time).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/SdkSuite.h"
#include "game/ads/AdsReport.h"
#include "game/ads/AdsSettings.h"

namespace nGame::nAds {

class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using Format = AdsReport::Format;

    static constexpr double kAdsInterval = 20.0;
    static constexpr int kInterstitialFromLevel = 20;

    // The world's registered manager, or null.
    static AdsManager* Instance(engine::World& world);
    Action actionRewarded;
    Action actionFullAds;
    std::string forceAdsPosition;
    std::string rewardAdsPosition;

    bool doneAdsInterval = true;
    engine::WaitForSecondsRealtime waitRewarded{0.3};
    bool isBannerShowing = false;
    bool isAdsShowing = false;
    int interstitialRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::vector<std::string> Network_Admob{"Google AdMob", "Google AdMob Native", "AdMob Native", "AdMob"};
    std::array<std::string, 3> IdsAdmobBidding;
    bool IsFirstLoadInters = true;
    bool IsFirstLoadReward = true;

    // Called before the node goes live.
    void Configure(engine::sdk::SdkSuite sdks, AdsSettings settings);

    void Awake() override;
    void OnDestroy() override;

    // Starts the SDKs; GDPRScript calls it once consent is settled. Later calls do nothing.
    void Init();

    void ShowInterstitial(Action action, const std::string& position, bool ignore_ads_interval = false);
    // action runs once, 0.3 s (real time) after the reward; fallback only when no video is ready now.
    void ShowRewardVideo(Action action, Action fallback, const std::string& position);
    bool CheckConditionShowInter() const;
    bool CheckConditionShowReward() const;
    bool CheckConditionShowBanner() const;
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void SetAdsInterval();
    void CheckResetAdsInterval();
    bool CheckInternet() const;
    void ShowMessage(const std::string& msg);

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadBanner();

    AdsReport& Report() { return *_report; }
    bool IsInitCalled() const { return _initCalled; }

    // 2^min(6, attempt) seconds.
    static double RetryDelay(int attempt);

private:
    using SetExtra = void (engine::sdk::IMediationSdk::*)(const std::string&, const std::string&,
                                                          const engine::sdk::LocalExtraValue&);
    using LoadFn = void (engine::sdk::IMediationSdk::*)(const std::string&);
    // The first video load of a format asks the header-bidding SDK first, then loads with its answer.
    void LoadVideoWithBid(Format format, const std::string& unit, const std::string& slot,
                          bool AdsManager::*firstLoad, SetExtra setExtra, LoadFn load);

    void OnSdkInitialized();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupBanner();
    void StartAdsInterval();
    void ActionFullAds();
    void ActionFullAdsFail();
    void SetVolume(float v);
    int PlayingLevel() const;
    void Schedule(double seconds, void (AdsManager::*fn)());

    engine::Task CoAdsInterval();
    engine::Task CoSchedule(double seconds, void (AdsManager::*fn)());
    engine::Task CoReward();

    engine::sdk::SdkSuite _sdks;
    AdsSettings _settings;
    std::unique_ptr<AdsReport> _report;
    bool _initCalled = false;
    bool _duplicate = false;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace nGame::nAds
