/*
 * Runs interstitials, rewarded videos and the banner on top of a mediation SDK and a header
 * bidding SDK. Awake claims the world's single slot and builds the report from the SDKs given to
 * Configure, so Configure has to come first; Init then starts the SDKs, and the initialised event
 * hooks each format's handlers and schedules its first load. From there SDK events drive the
 * cycle: they schedule retries and next loads, mute the sound and feed the report. A show call
 * parks the game's callback in a member, and a later event runs it.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/services/Services.h"
#include "game/controller/PersistentData.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace nGame::nAds {

using engine::sdk::AdError;
using engine::sdk::AdInfo;
using engine::sdk::BidError;
using engine::sdk::BidResponse;

namespace {
// Returns the slot by reference, so Awake can claim it by assigning to it.
engine::Weak<AdsManager>& Registered(engine::World& world) {
    return lib::zanth::InstanceSlot<AdsManager>::Of(world);
}

// Subscribes a handler and returns how to take it back.
template <class E, class H>
std::function<void()> Hook(E& event, H handler) {
    // The undo keeps a reference to the event, not a copy, so the SDK that owns the event must
    // stay alive until OnDestroy has run the undo.
    const auto token = event.Subscribe(std::move(handler));
    return [&event, token] { event.Unsubscribe(token); };
}
}  // namespace

AdsManager* AdsManager::Instance(engine::World& world) {
    return Registered(world).Get();
}

// The delay in seconds doubles with each failure and stops growing at the sixth: attempt 1 gives
// 2, attempt 3 gives 8, attempt 6 and later give 64.
double AdsManager::RetryDelay(int attempt) {
    return std::pow(2.0, std::min(6, attempt));
}

void AdsManager::Configure(engine::sdk::SdkSuite sdks, AdsSettings settings) {
    _sdks = std::move(sdks);
    _settings = std::move(settings);
}

void AdsManager::Awake() {
    engine::Weak<AdsManager>& slot = Registered(GetWorld());
    // The first live manager keeps the slot. A later one destroys its own node, and _duplicate
    // makes Init return early if it is still called on it.
    if (slot.Get() && slot.Get() != this) {
        _duplicate = true;
        GetWorld().Destroy(GetNode());
        return;
    }
    slot = this;
    GetWorld().DontDestroyOnLoad(GetNode());
    _report = std::make_unique<AdsReport>(GetWorld(), _sdks.analytics, _sdks.attribution, Network_Admob,
                                          IdsAdmobBidding);
}

// The SDK handlers capture a bare this, so they must be taken back before the manager goes.
// Clearing the two parked callbacks also releases whatever they captured.
void AdsManager::OnDestroy() {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
    actionRewarded = nullptr;
    actionFullAds = nullptr;
}

// --- timers ---

engine::Task AdsManager::CoSchedule(double seconds, void (AdsManager::*fn)()) {
    co_await engine::WaitForSeconds{seconds};
    (this->*fn)();
}

// Each call starts its own coroutine and replaces none, so several loads can be pending at once.
void AdsManager::Schedule(double seconds, void (AdsManager::*fn)()) {
    StartCoroutine(CoSchedule(seconds, fn));
}

engine::Task AdsManager::CoAdsInterval() {
    co_await engine::WaitForSecondsRealtime{kAdsInterval};
    doneAdsInterval = true;
}

void AdsManager::StartAdsInterval() {
    // Running timers are never cancelled: the flag rises 20 s after the earliest running start.
    doneAdsInterval = false;
    StartCoroutine(CoAdsInterval());
}

void AdsManager::SetAdsInterval() {
    StartAdsInterval();
}

void AdsManager::CheckResetAdsInterval() {
    // Both show calls raise isAdsShowing and it is lowered here before the restart, so repeated
    // calls after one ad restart the interval once.
    if (!isAdsShowing) return;
    isAdsShowing = false;
    StartAdsInterval();
}

// --- start-up ---

void AdsManager::Init() {
    // An incomplete SDK suite returns before _initCalled is set, so a later call can still go
    // through. After that, further calls do nothing.
    if (_initCalled || _duplicate || !_sdks.IsComplete()) return;
    _initCalled = true;
    IdsAdmobBidding = _settings.IdsAdmobBidding;
    // An exception from header bidding is logged and goes no further, so mediation still starts.
    try {
        _sdks.headerBidding->Initialize(_settings.AMAZON_APP_ID);
        _sdks.headerBidding->SetMediationNetwork(engine::sdk::MediationNetwork::AdMediation);
    } catch (const std::exception& e) {
        GetWorld().GetLog().Log(std::string("amazon init fail   ") + e.what());
    }
    // Hooked before InitializeSdk, so the event is heard even if the SDK raises it during that
    // call.
    _unsubscribe.push_back(Hook(_sdks.mediation->onSdkInitialized,
                                [this](const engine::sdk::SdkConfiguration&) { OnSdkInitialized(); }));
    _sdks.mediation->SetSdkKey(_settings.MediationSdkKey);
    _sdks.mediation->InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    GetWorld().GetLog().Error("MAX SDK Initialized");
    SetupInterstitial();
    SetupRewarded();
    SetupBanner();
}

// The handlers are hooked before the first load is scheduled, so no result is missed. The cycle
// then closes on itself: hiding the ad leads to ActionFullAds after 0.25 s, which schedules the
// next load 1 s later.
void AdsManager::SetupInterstitial() {
    auto& ev = _sdks.mediation->interstitial;
    _unsubscribe.push_back(Hook(ev.onLoaded, [this](const std::string&, const AdInfo& ad) {
        interstitialRetryAttempt = 0;
        _report->Loaded(Format::inter, ad);
    }));
    _unsubscribe.push_back(Hook(ev.onLoadFailed, [this](const std::string&, const AdError& e) {
        // Counted before the delay is worked out, so the first failure waits 2 s and the second 4
        // s. A successful load sets the count back to 0.
        ++interstitialRetryAttempt;
        Schedule(RetryDelay(interstitialRetryAttempt), &AdsManager::LoadInterstitial);
        _report->LoadFailed(Format::inter, e);
    }));
    _unsubscribe.push_back(Hook(ev.onDisplayed, [this](const std::string&, const AdInfo& ad) {
        SetVolume(0);
        _report->Displayed(Format::inter, ad, forceAdsPosition);
    }));
    _unsubscribe.push_back(
        Hook(ev.onDisplayFailed, [this](const std::string&, const AdError& e, const AdInfo& ad) {
            // A failed display still leads to the parked callback, so a game step waiting on the
            // ad goes on as if it had been closed.
            Schedule(0.25, &AdsManager::ActionFullAdsFail);
            SetVolume(1);
            _report->DisplayFailed(Format::inter, e, ad, forceAdsPosition);
        }));
    _unsubscribe.push_back(Hook(ev.onClicked, [this](const std::string&, const AdInfo& ad) {
        _report->Clicked(Format::inter, ad, forceAdsPosition);
    }));
    _unsubscribe.push_back(Hook(ev.onHidden, [this](const std::string&, const AdInfo&) {
        Schedule(0.25, &AdsManager::ActionFullAds);
        SetVolume(1);
    }));
    _unsubscribe.push_back(Hook(ev.onRevenuePaid, [this](const std::string&, const AdInfo& ad) {
        _report->ImpressionSuccessEvent(&ad, "Interstitial");
    }));
    Schedule(1, &AdsManager::LoadInterstitial);
}

// Closing the video and earning the reward are separate events: onHidden only restores the sound
// and schedules a load, while the grant comes from onReceivedReward through CoReward.
void AdsManager::SetupRewarded() {
    auto& ev = _sdks.mediation->rewarded;
    _unsubscribe.push_back(Hook(ev.onLoaded, [this](const std::string&, const AdInfo& ad) {
        rewardedRetryAttempt = 0;
        _report->Loaded(Format::reward_ads, ad);
    }));
    _unsubscribe.push_back(Hook(ev.onLoadFailed, [this](const std::string&, const AdError& e) {
        ++rewardedRetryAttempt;
        Schedule(RetryDelay(rewardedRetryAttempt), &AdsManager::LoadRewardedAd);
        _report->LoadFailed(Format::reward_ads, e);
    }));
    _unsubscribe.push_back(Hook(ev.onDisplayed, [this](const std::string&, const AdInfo& ad) {
        SetVolume(0);
        Schedule(1, &AdsManager::LoadRewardedAd);
        _report->Displayed(Format::reward_ads, ad, rewardAdsPosition);
    }));
    _unsubscribe.push_back(
        Hook(ev.onDisplayFailed, [this](const std::string&, const AdError& e, const AdInfo& ad) {
            Schedule(1, &AdsManager::LoadRewardedAd);
            SetVolume(1);
            _report->DisplayFailed(Format::reward_ads, e, ad, rewardAdsPosition);
        }));
    _unsubscribe.push_back(Hook(ev.onClicked, [this](const std::string&, const AdInfo& ad) {
        _report->Clicked(Format::reward_ads, ad, rewardAdsPosition);
    }));
    _unsubscribe.push_back(Hook(ev.onHidden, [this](const std::string&, const AdInfo&) {
        Schedule(1, &AdsManager::LoadRewardedAd);
        SetVolume(1);
    }));
    // Nothing else runs the parked action. If the event never comes, the action stays parked until
    // the next shown video replaces it or OnDestroy clears it.
    _unsubscribe.push_back(Hook(ev.onReceivedReward, [this](const std::string&, const engine::sdk::AdReward&,
                                                            const AdInfo&) { StartCoroutine(CoReward()); }));
    _unsubscribe.push_back(Hook(ev.onRevenuePaid, [this](const std::string&, const AdInfo& ad) {
        _report->ImpressionSuccessEvent(&ad, "Rewarded_Video");
    }));
    Schedule(1, &AdsManager::LoadRewardedAd);
}

void AdsManager::SetupBanner() {
    auto& ev = _sdks.mediation->banner;
    _unsubscribe.push_back(Hook(ev.onLoaded, [this](const std::string&, const AdInfo& ad) {
        bannerRetryAttempt = 0;
        _report->Loaded(Format::banner, ad);
        // No display event is hooked for the banner, so a successful load is what counts as shown
        // in the report.
        _report->BannerShown();
    }));
    _unsubscribe.push_back(Hook(ev.onLoadFailed, [this](const std::string&, const AdError& e) {
        ++bannerRetryAttempt;
        Schedule(RetryDelay(bannerRetryAttempt), &AdsManager::LoadBanner);
        _report->LoadFailed(Format::banner, e);
    }));
    _unsubscribe.push_back(Hook(ev.onClicked, [this](const std::string&, const AdInfo& ad) {
        _report->Clicked(Format::banner, ad, "bottom");
    }));
    _unsubscribe.push_back(Hook(ev.onRevenuePaid, [this](const std::string&, const AdInfo& ad) {
        _report->ImpressionSuccessEvent(&ad, "Banner");
    }));
    Schedule(2, &AdsManager::LoadBanner);
}

// --- loading ---

void AdsManager::LoadVideoWithBid(Format format, const std::string& unit, const std::string& slot,
                                  bool AdsManager::*firstLoad, SetExtra setExtra, LoadFn load) {
    // Asks for a bid first, attaches the answer or the error to the ad unit, then loads from
    // mediation in both cases, so a failed bid does not stop the ad. The extra parameter has to be
    // set before the load that should use it. The member pointers let interstitial and rewarded
    // share this path.
    auto bidder = _sdks.headerBidding;
    auto mediation = _sdks.mediation;
    const auto request = bidder->CreateVideoRequest(320, 480, slot);
    engine::Weak<AdsManager> self(this);
    // The SDKs keep these callbacks: they hold the SDKs weakly so nothing keeps itself alive.
    std::weak_ptr<engine::sdk::IHeaderBiddingSdk> wb = bidder;
    std::weak_ptr<engine::sdk::IMediationSdk> wm = mediation;
    bidder->LoadAd(
        request,
        [self, wb, wm, unit, request, format, firstLoad, setExtra, load](const BidResponse& response) {
            auto b = wb.lock();
            auto m = wm.lock();
            if (!b || !m) return;
            // Lowered only when a bid arrives: after a bid error the next load asks for a bid
            // again, and after a success later loads go straight to mediation.
            if (self) self.Get()->*firstLoad = false;
            ((*m).*setExtra)(unit, "amazon_ad_response", response);
            ((*m).*load)(unit);
            b->ReleaseRequest(request);
            // A null error reports an answered bid; the failure callback passes the error's
            // address instead.
            if (self) self->_report->BidResult(format, nullptr);
        },
        [self, wb, wm, unit, request, format, setExtra, load](const BidError& error) {
            auto b = wb.lock();
            auto m = wm.lock();
            if (!b || !m) return;
            ((*m).*setExtra)(unit, "amazon_ad_error", error);
            ((*m).*load)(unit);
            if (self) self->_report->BidResult(format, &error);
            b->ReleaseRequest(request);
        });
}

void AdsManager::LoadInterstitial() {
    auto& med = *_sdks.mediation;
    const std::string unit = _settings.InterstitialAdUnitId;
    // An ad that is already loaded is kept, so overlapping scheduled loads do not ask for another.
    if (CheckInternet() && med.IsInitialized() && !med.IsInterstitialReady(unit)) {
        if (IsFirstLoadInters)
            LoadVideoWithBid(Format::inter, unit, _settings.AMAZON_VIDEO_INTER_SLOT_ID,
                             &AdsManager::IsFirstLoadInters,
                             &engine::sdk::IMediationSdk::SetInterstitialLocalExtraParameter,
                             &engine::sdk::IMediationSdk::LoadInterstitial);
        else
            med.LoadInterstitial(unit);
    }
    _report->Request(Format::inter);
}

void AdsManager::LoadRewardedAd() {
    auto& med = *_sdks.mediation;
    const std::string unit = _settings.RewardedAdUnitId;
    // Unlike the interstitial, readiness is not checked here, so the loads scheduled on display
    // and on close both reach the SDK.
    if (med.IsInitialized()) {
        if (IsFirstLoadReward)
            LoadVideoWithBid(Format::reward_ads, unit, _settings.AMAZON_VIDEO_REWARDED_SLOT_ID,
                             &AdsManager::IsFirstLoadReward,
                             &engine::sdk::IMediationSdk::SetRewardedAdLocalExtraParameter,
                             &engine::sdk::IMediationSdk::LoadRewardedAd);
        else
            med.LoadRewardedAd(unit);
    }
    _report->Request(Format::reward_ads);
}

void AdsManager::LoadBanner() {
    auto bidder = _sdks.headerBidding;
    auto mediation = _sdks.mediation;
    const std::string unit = _settings.BannerAdUnitId;
    // Tablets ask for 728 by 90 and other devices for 320 by 50; width and height follow the same
    // flag so the pair always matches. The banner asks for a bid on every load, not just the
    // first.
    const bool tablet = mediation->IsTablet();
    const auto request =
        bidder->CreateBannerRequest(tablet ? 728 : 320, tablet ? 90 : 50, _settings.AMAZON_BANNER_SLOT_ID);
    engine::Weak<AdsManager> self(this);
    // The SDKs keep these callbacks: they hold the SDKs weakly so nothing keeps itself alive.
    auto place = [self, wb = std::weak_ptr(bidder), wm = std::weak_ptr(mediation), unit,
                  request](const BidError* error) {
        auto bidder = wb.lock();
        auto mediation = wm.lock();
        if (!bidder || !mediation) return;
        // Shared by both bid outcomes. The banner is created even if the manager has gone, but
        // showing it goes through the manager, so the level condition applies.
        mediation->CreateBanner(unit, engine::sdk::BannerPosition::BottomCenter);
        mediation->UpdateBannerPosition(unit, engine::sdk::BannerPosition::BottomCenter);
        if (self) self->ShowBanner();
        bidder->ReleaseRequest(request);
        if (self) self->_report->BidResult(Format::banner, error);
    };
    bidder->LoadAd(
        request,
        [wm = std::weak_ptr(mediation), unit, place](const BidResponse& response) {
            auto mediation = wm.lock();
            if (!mediation) return;
            // Set before place creates the banner, so the bid is already on the unit by then.
            mediation->SetBannerLocalExtraParameter(unit, "amazon_ad_response", response);
            place(nullptr);
        },
        [wm = std::weak_ptr(mediation), unit, place](const BidError& error) {
            auto mediation = wm.lock();
            if (!mediation) return;
            mediation->SetBannerLocalExtraParameter(unit, "amazon_ad_error", error);
            place(&error);
        });
    _report->Request(Format::banner);
}

// --- showing ---

void AdsManager::ShowInterstitial(Action action, const std::string& position, bool ignore_ads_interval) {
    // Below the start level the action is dropped, not run, so a caller that depends on it must
    // check the condition first.
    if (!CheckConditionShowInter()) return;
    forceAdsPosition = position;
    const bool ready =
        _sdks.mediation && _sdks.mediation->IsInterstitialReady(_settings.InterstitialAdUnitId);
    // ignore_ads_interval waives only the wait between ads; an ad still has to be loaded.
    if ((ignore_ads_interval || doneAdsInterval) && ready) {
        doneAdsInterval = false;
        // The callback is parked before the show call, so it is in place for any event the SDK
        // raises during that call.
        actionFullAds = std::move(action);
        isAdsShowing = true;
        _sdks.mediation->ShowInterstitial(_settings.InterstitialAdUnitId);
        StartAdsInterval();
        return;
    }
    // With no ad to show, the action runs at once, before this call returns, so the game's flow
    // continues without waiting.
    if (action) action();
    _report->NotReady(forceAdsPosition);
}

void AdsManager::ActionFullAds() {
    if (actionFullAds) {
        // Taken out of the slot before it runs, so an action that asks for the next ad keeps its callback.
        Action action = std::move(actionFullAds);
        actionFullAds = nullptr;
        action();
        // Restarts the interval without cancelling the one begun at the show. With a 20 s interval
        // and an ad closed after 15 s, the flag still rises 20 s after the show.
        StartAdsInterval();
    }
    // Outside the check, so the next ad is loaded even when the last one was shown without a
    // callback.
    Schedule(1, &AdsManager::LoadInterstitial);
}

void AdsManager::ActionFullAdsFail() {
    ActionFullAds();
}

// Applies neither the level condition nor the interval, so callers check CheckConditionShowReward
// themselves. The fallback may be null and is not kept: it runs only when no video is ready at
// this moment.
void AdsManager::ShowRewardVideo(Action action, Action fallback, const std::string& position) {
    rewardAdsPosition = position;
    const bool ready = _sdks.mediation && _sdks.mediation->IsRewardedAdReady(_settings.RewardedAdUnitId);
    if (ready) {
        actionRewarded = std::move(action);
        isAdsShowing = true;
        _sdks.mediation->ShowRewardedAd(_settings.RewardedAdUnitId);
        return;
    }
    if (fallback) fallback();
    ShowMessage(engine::Tr(GetWorld(), "No ads available"));
}

engine::Task AdsManager::CoReward() {
    co_await waitRewarded;
    if (actionRewarded) {
        // The slot is emptied before the action runs, so a second reward event finds nothing to
        // grant, and an action that shows another video keeps its new callback.
        Action action = std::move(actionRewarded);
        actionRewarded = nullptr;
        action();
        StartAdsInterval();
    }
    SetVolume(1);
}

// --- banner ---

void AdsManager::ShowBanner() {
    if (CheckConditionShowBanner() && _sdks.mediation) _sdks.mediation->ShowBanner(_settings.BannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (_sdks.mediation) _sdks.mediation->HideBanner(_settings.BannerAdUnitId);
}

void AdsManager::ToggleBannerVisibility() {
    if (isBannerShowing)
        HideBanner();
    else
        ShowBanner();
    isBannerShowing = !isBannerShowing;
}

// --- conditions and services ---

int AdsManager::PlayingLevel() const {
    // Before the persisted values exist the player is on the first level.
    if (!nController::PersistentData::IsInitialized(GetWorld())) return 0;
    return nController::PersistentData::PlayingLevel(GetWorld()).Value();
}

// The stored level counts from 0 and the limits from 1, hence the added one: a stored 4 is
// compared as level 5.
bool AdsManager::CheckConditionShowInter() const {
    return PlayingLevel() + 1 >= kInterstitialFromLevel;
}
// Holds from the first level on: a stored 0 gives 1 >= 1.
bool AdsManager::CheckConditionShowReward() const {
    return PlayingLevel() + 1 >= 1;
}
bool AdsManager::CheckConditionShowBanner() const {
    return PlayingLevel() + 1 >= 1;
}

bool AdsManager::CheckInternet() const {
    return GetWorld().GetServices().IsNetworkReachable();
}

void AdsManager::ShowMessage(const std::string& msg) {
    GetWorld().GetServices().ShowToast(msg);
}

// Ad handlers pass 0 while an ad is up and 1 afterwards; the volume set before the ad is not
// remembered.
void AdsManager::SetVolume(float v) {
    GetWorld().GetServices().SetAudioVolume(v);
}

}  // namespace nGame::nAds
