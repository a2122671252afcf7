/*
 * Simulates an ad mediation SDK inside one World, deciding each load and show by seeded random
 * rolls. InitializeSdk needs a key set beforehand, and loads and CreateBanner do nothing until its
 * delayed step has run. Load results, display results and revenue are posted to the DelayQueue
 * that Tick drives, while clicks, rewards and closing arrive through the callbacks of the overlay
 * and the strip. Interstitial and rewarded ads share one code path, selected by Format, and one
 * _showing flag that admits a single full-screen ad at a time. Banners keep their own state, and
 * each change to it ends in UpdateStrip.
 */
#include "engine/sdk/sim/SimMediationSdk.h"

#include "engine/core/World.h"
#include "engine/sdk/sim/ui/BannerStrip.h"
#include "engine/sdk/sim/ui/FullScreenAdOverlay.h"
#include "engine/services/Services.h"

namespace engine::sdk {

namespace {
const AdError kNoNetwork{-1009, "No network connection", "network unreachable"};
const AdError kNoFill{204, "No Fill", "simulated no fill"};
const AdError kNetworkError{-1001, "Request timed out", "simulated network error"};
const AdError kNotReady{-24, "Ad not ready", ""};
const AdError kBusy{-23, "Another ad is already showing", ""};
const AdError kDisplayFailed{-4205, "Ad failed to display", "simulated renderer error"};
}  // namespace

// The settings are copied, so later changes to the caller's object do not reach this instance. The
// world is held by reference and must outlive it.
SimMediationSdk::SimMediationSdk(World& world, const SimSettings& settings)
    : _world(world),
      _settings(settings),
      _queue([&world] { return world.GetTime().GetRealtimeSinceStartup(); }),
      _rng(settings.seed) {}

void SimMediationSdk::InitializeSdk() {
    // A repeated call, pending or finished, is dropped, so onSdkInitialized fires at most once.
    if (_initialized || _initializing) return;
    // Returns before _initializing is set, so a caller can set the key and try again.
    if (_sdkKey.empty()) {
        _world.GetLog().Error("ad mediation: no SDK key is set, so it does not start");
        return;
    }
    _initializing = true;
    _queue.Post(_settings.initLatency, [this] {
        _initializing = false;
        _initialized = true;
        onSdkInitialized.Invoke(SdkConfiguration{true});
    });
}

bool SimMediationSdk::RollLoad(const SimFormat& f, AdError& error) {
    // Both rolls are drawn before any check, so the outcome does not change how many this function
    // takes from the generator. With failureRate 0.1 and fillRate 0.9, rolls of 0.05 and 0.5 time
    // out, 0.5 and 0.95 give no fill, and 0.5 and 0.5 give an ad.
    const double fail = Roll(), fill = Roll();
    if (!_world.GetServices().IsNetworkReachable()) return error = kNoNetwork, false;
    if (fail < f.failureRate) return error = kNetworkError, false;
    // The fill rate applies only to loads that passed the failure check: failureRate 0.2 and
    // fillRate 0.9 fill 0.8 * 0.9 = 0.72 of them.
    if (fill >= f.fillRate) return error = kNoFill, false;
    return true;
}

AdInfo SimMediationSdk::Serve(const std::string& unit) {
    AdInfo ad;
    ad.adUnitIdentifier = unit;
    const auto& nets = _settings.networks;
    // The distribution's upper bound is inclusive, hence size() - 1. The empty case is split off
    // because that subtraction would wrap around.
    ad.networkName =
        nets.empty() ? "Sim Exchange" : nets[std::uniform_int_distribution<size_t>(0, nets.size() - 1)(_rng)];
    return ad;
}

void SimMediationSdk::LoadFull(Format f, const std::string& unit) {
    if (!_initialized) return;
    Slot& s = Slots(f)[unit];
    // Each unit holds at most one ad. A request made while one is loading or waiting is dropped
    // without any event.
    if (s.loading || s.ready) return;
    s.loading = true;
    s.extras.clear();  // the parameters set so far travel with this load
    // The unit is captured by value because the caller's string may be gone when the load
    // finishes. The roll also happens then, so network reachability counts at the end of the
    // latency, not at the request.
    _queue.Post(Settings(f).latency, [this, f, unit] {
        Slot& slot = Slots(f)[unit];
        // Cleared before the events fire, so an onLoadFailed handler can request the next load at
        // once.
        slot.loading = false;
        AdError error;
        const bool filled = RollLoad(Settings(f), error);
        auto& events = f == Format::Interstitial ? interstitial.onLoaded : rewarded.onLoaded;
        auto& failed = f == Format::Interstitial ? interstitial.onLoadFailed : rewarded.onLoadFailed;
        if (!filled) {
            failed.Invoke(unit, error);
            return;
        }
        slot.ready = true;
        slot.ad = Serve(unit);
        const AdInfo ad = slot.ad;
        events.Invoke(unit, ad);
    });
}

bool SimMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    // A lookup with find leaves the map unchanged, so asking about an unknown unit creates no
    // slot.
    auto it = _inter.find(adUnitId);
    return it != _inter.end() && it->second.ready;
}

bool SimMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = _reward.find(adUnitId);
    return it != _reward.end() && it->second.ready;
}

void SimMediationSdk::SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                         const LocalExtraValue& value) {
    _inter[adUnitId].extras[key] = value;
}

void SimMediationSdk::SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                       const LocalExtraValue& value) {
    _reward[adUnitId].extras[key] = value;
}

void SimMediationSdk::ShowFull(Format f, const std::string& unit) {
    Slot& s = Slots(f)[unit];
    auto& displayFailed = f == Format::Interstitial ? interstitial.onDisplayFailed : rewarded.onDisplayFailed;
    if (!s.ready || _showing) {
        // When another ad is showing and this one is not ready either, the busy error wins.
        const AdError e = _showing ? kBusy : kNotReady;
        const AdInfo ad = s.ad;
        _queue.Post(0, [&displayFailed, unit, e, ad] { displayFailed.Invoke(unit, e, ad); });
        return;
    }
    // The ad is spent here, before the failure roll, so a failed display also needs a new load.
    s.ready = false;
    const AdInfo ad = s.ad;
    if (Roll() < Settings(f).showFailureRate) {
        _queue.Post(0, [&displayFailed, unit, ad] { displayFailed.Invoke(unit, kDisplayFailed, ad); });
        return;
    }
    _showing = true;
    const bool isReward = f == Format::Rewarded;
    FullScreenAdOverlay::Options o;
    o.rewarded = isReward;
    o.seconds = Settings(f).duration;
    o.autoComplete = _settings.unattended;
    FullScreenAdOverlay::Callbacks cb;
    cb.onClicked = [this, isReward, unit, ad] {
        (isReward ? rewarded.onClicked : interstitial.onClicked).Invoke(unit, ad);
    };
    // Runs when the countdown ends, so the reward is reported before the ad is hidden.
    cb.onCompleted = [this, isReward, unit, ad] {
        if (isReward) rewarded.onReceivedReward.Invoke(unit, AdReward{"reward", 1}, ad);
    };
    cb.onClosed = [this, isReward, unit, ad] {
        // Reset before onHidden fires, so its handler can show another ad straight away.
        _showing = false;
        (isReward ? rewarded.onHidden : interstitial.onHidden).Invoke(unit, ad);
    };
    _overlay = FullScreenAdOverlay::Open(_world, o, std::move(cb));
    const double revenue = Settings(f).revenue;
    // Posted rather than invoked so the events stay outside the caller's ShowFull call.
    // onDisplayed comes first, then the same ad info with the revenue filled in.
    _queue.Post(0, [this, isReward, unit, ad, revenue] {
        (isReward ? rewarded.onDisplayed : interstitial.onDisplayed).Invoke(unit, ad);
        AdInfo paid = ad;
        paid.revenue = revenue;
        (isReward ? rewarded.onRevenuePaid : interstitial.onRevenuePaid).Invoke(unit, paid);
    });
}

FullScreenAdOverlay* SimMediationSdk::GetOverlay() const {
    return _overlay.Get();
}

void SimMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!_initialized) return;
    // The visible flag is left as it was, so a ShowBanner made before this call still takes
    // effect.
    Banner& b = _banners[adUnitId];
    ++b.generation;  // a new banner replaces the old one and its refresh cycle
    b.loaded = false;
    b.position = position;
    b.extras.clear();
    UpdateStrip();
    LoadBannerAd(adUnitId, b.generation);
}

void SimMediationSdk::LoadBannerAd(const std::string& unit, int generation) {
    _queue.Post(_settings.banner.latency, [this, unit, generation] {
        auto it = _banners.find(unit);
        // Drops work that belongs to a replaced banner. If CreateBanner runs twice in a row, the
        // first load carries generation 1, finds 2 and ends here, as does its refresh chain.
        if (it == _banners.end() || it->second.generation != generation) return;
        Banner& b = it->second;
        AdError error;
        if (!RollLoad(_settings.banner, error)) {
            b.loaded = false;
            UpdateStrip();
            banner.onLoadFailed.Invoke(unit, error);
            return;
        }
        b.loaded = true;
        b.ad = Serve(unit);
        const AdInfo ad = b.ad;
        // Read before the handlers run, so hiding the banner inside onLoaded does not cancel this
        // impression's revenue. A banner that is hidden at this point earns nothing.
        const bool visible = b.visible;
        UpdateStrip();
        banner.onLoaded.Invoke(unit, ad);
        if (visible) {
            AdInfo paid = ad;
            paid.revenue = _settings.banner.revenue;
            banner.onRevenuePaid.Invoke(unit, paid);
        }
        // The next load adds its own latency to the wait: with the defaults, a new ad arrives 30 +
        // 1 = 31 seconds after this one. A refresh of 0 turns the cycle off.
        if (_settings.bannerRefresh > 0) {
            _queue.Post(_settings.bannerRefresh,
                        [this, unit, generation] { LoadBannerAd(unit, generation); });
        }
    });
}

void SimMediationSdk::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
    auto it = _banners.find(adUnitId);
    if (it != _banners.end()) it->second.position = position;
    UpdateStrip();
}

void SimMediationSdk::ShowBanner(const std::string& adUnitId) {
    // May create an entry for a unit that has no banner yet. Its generation is 0 and it is not
    // loaded, so UpdateStrip passes over it.
    _banners[adUnitId].visible = true;
    UpdateStrip();
}

void SimMediationSdk::HideBanner(const std::string& adUnitId) {
    _banners[adUnitId].visible = false;
    UpdateStrip();
}

void SimMediationSdk::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   const LocalExtraValue& value) {
    _banners[adUnitId].extras[key] = value;
}

bool SimMediationSdk::IsBannerOnScreen() const {
    return _strip && _strip->IsShown();
}

// Brings the single strip in line with the banner states. The map is ordered by unit name, so of
// two eligible banners "a" and "b", "a" is displayed.
void SimMediationSdk::UpdateStrip() {
    const Banner* shown = nullptr;
    std::string shownUnit;
    for (auto& [unit, b] : _banners)
        if (b.loaded && b.visible && b.generation > 0) {
            shown = &b;
            shownUnit = unit;
            break;
        }
    if (!shown) {
        if (_strip) _strip->SetShown(false);
        return;
    }
    // Built only when a banner first has something to display.
    if (!_strip) {
        _strip = BannerStrip::Create(_world);
    }
    if (!_strip) return;
    // The click handler keeps its own copy, as a refresh can overwrite the banner's ad.
    const AdInfo ad = shown->ad;
    _strip->SetContent(shown->position == BannerPosition::TopCenter,
                       [this, shownUnit, ad] { banner.onClicked.Invoke(shownUnit, ad); });
    _strip->SetShown(true);
}

}  // namespace engine::sdk
