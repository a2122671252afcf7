/*
 * Turns what the ad SDKs report into outgoing records on three routes. Paid impressions go
 * straight to the analytics and attribution SDKs, with two running sums kept in the preferences;
 * the steps of an ad's life go through the tracker; header-bidding answers go straight to
 * analytics. For a step, Track fills the fields shared by all records, the method adds what it
 * knows about the ad, and Send hands the record over. A null SDK or tracker means its records are
 * skipped.
 */
#include "game/ads/AdsReport.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/controller/PersistentData.h"
#include "game/tracker/TrackerController.h"

namespace nGame::nAds {

using Analytics::Feature_AD_TRACK;
using Action = Feature_AD_TRACK::ACTION_NAME;
using engine::sdk::AnalyticsParameter;

// The world and both lists are held by reference, so they must outlive this object.
AdsReport::AdsReport(engine::World& world, std::shared_ptr<engine::sdk::IAnalyticsSdk> analytics,
                     std::shared_ptr<engine::sdk::IAttributionSdk> attribution,
                     const std::vector<std::string>& networkAdmob,
                     const std::array<std::string, 3>& idsAdmobBidding)
    : _world(world),
      _analytics(std::move(analytics)),
      _attribution(std::move(attribution)),
      _networkAdmob(networkAdmob),
      _idsAdmobBidding(idsAdmobBidding) {}

// The value is passed separately because the threshold events report an accumulated sum, while the
// other events report the revenue of one impression.
std::vector<AnalyticsParameter> AdsReport::RevenueParameters(const engine::sdk::AdInfo& ad,
                                                             const std::string& ad_format,
                                                             double value) const {
    return {
        {"ad_platform", std::string("Applovin")}, {"ad_unit", ad.adUnitIdentifier}, {"ad_format", ad_format},
        {"ad_network", ad.networkName},           {"currency", std::string("usd")}, {"value", value},
    };
}

void AdsReport::ImpressionSuccessEvent(const engine::sdk::AdInfo* adInfo, const std::string& ad_format) {
    if (!adInfo) return;
    engine::Prefs& prefs = _world.GetPrefs();
    // The preference sums are floats; the events for the single impression further down use the
    // unrounded double.
    const float revenue = static_cast<float>(adInfo->revenue);
    prefs.SetFloat(nController::PersistentData::kTotalRevenueKey,
                   prefs.GetFloat(nController::PersistentData::kTotalRevenueKey, 0) + revenue);
    float cache = prefs.GetFloat(nController::PersistentData::kTroasCacheKey, 0) + revenue;
    // The whole sum is sent and then cleared, so no excess carries over. With 0.06 stored and a
    // new revenue of 0.05, the events carry 0.11 and the next sum starts from 0. The ad fields
    // describe only the impression that crossed the threshold.
    if (cache >= kThreshold) {
        const auto params = RevenueParameters(*adInfo, ad_format, static_cast<double>(cache));
        if (_analytics) {
            _analytics->LogEvent("ad_revenue_with_threshold", params);
            _analytics->LogEvent("ad_revenue_with_threshold1", params);
        }
        cache = 0;
    }
    // Runs on both paths, storing either the grown sum or the 0 after a threshold event.
    prefs.SetFloat(nController::PersistentData::kTroasCacheKey, cache);

    const auto params = RevenueParameters(*adInfo, ad_format, adInfo->revenue);
    if (_analytics) _analytics->LogEvent("paid_ad_impression", params);
    const bool admobNetwork =
        std::find(_networkAdmob.begin(), _networkAdmob.end(), adInfo->networkName) != _networkAdmob.end();
    const bool biddingUnit = std::find(_idsAdmobBidding.begin(), _idsAdmobBidding.end(),
                                       adInfo->adUnitIdentifier) != _idsAdmobBidding.end();
    // An impression from a listed AdMob network is held back from ad_impression unless its unit is
    // a listed bidding unit. For "AdMob" with an unlisted unit, only paid_ad_impression goes out;
    // with a listed unit, or from a network outside the list, both do. Names must match exactly,
    // including case.
    if ((!admobNetwork || biddingUnit) && _analytics) _analytics->LogEvent("ad_impression", params);

    // Attribution gets each impression's own revenue, regardless of the AdMob filter and the
    // threshold.
    if (_attribution)
        _attribution->TrackAdRevenue({"applovin_max_sdk", adInfo->revenue, "USD", adInfo->networkName,
                                      adInfo->adUnitIdentifier, adInfo->placement});
}

// The network state is sampled when the record is built, so it describes the moment of the step.
Feature_AD_TRACK AdsReport::Track(Action action, Format format) const {
    Feature_AD_TRACK r;
    r.action_name = action;
    r.ad_format = format;
    r.ad_platform = Feature_AD_TRACK::Ad_Platform::AppLovin;
    r.status_internet = _world.GetServices().IsNetworkReachable() ? "1" : "0";
    return r;
}

// Callers pass a local record, so the pointer given to the tracker is valid only during this call.
void AdsReport::Send(const Feature_AD_TRACK& record) {
    if (auto* tracker = Analytics::TrackerController::Instance(_world)) tracker->LogEvent(&record);
}

void AdsReport::Request(Format format) {
    Send(Track(Action::request, format));
}

// No SDK error exists here, so a fixed text fills the field where DisplayFailed puts the SDK's
// message. This tells the two kinds of show_fail apart.
void AdsReport::NotReady(const std::string& placement) {
    auto r = Track(Action::show_fail, Format::inter);
    r.placement = placement;
    r.network_error_info = "ad_not_ready";
    Send(r);
}

void AdsReport::Loaded(Format format, const engine::sdk::AdInfo& ad) {
    auto r = Track(Action::load, format);
    r.ad_source = ad.networkName;
    r.ad_unit_name = ad.adUnitIdentifier;
    Send(r);
}

void AdsReport::LoadFailed(Format format, const engine::sdk::AdError& error) {
    auto r = Track(Action::load_fail, format);
    r.mediation_error_info = error.mediatedNetworkErrorMessage;
    r.network_error_info = error.message;
    Send(r);
}

// The placement is the caller's, not the one inside ad; the attribution record uses the latter.
void AdsReport::Displayed(Format format, const engine::sdk::AdInfo& ad, const std::string& placement) {
    auto r = Track(Action::show, format);
    r.ad_source = ad.networkName;
    r.placement = placement;
    r.ad_unit_name = ad.adUnitIdentifier;
    Send(r);
}

void AdsReport::BannerShown() {
    auto r = Track(Action::show, Format::banner);
    r.placement = "bottom";
    Send(r);
}

void AdsReport::DisplayFailed(Format format, const engine::sdk::AdError& error, const engine::sdk::AdInfo& ad,
                              const std::string& placement) {
    auto r = Track(Action::show_fail, format);
    r.ad_source = ad.networkName;
    r.placement = placement;
    r.ad_unit_name = ad.adUnitIdentifier;
    r.mediation_error_info = error.mediatedNetworkErrorMessage;
    r.network_error_info = error.message;
    Send(r);
}

void AdsReport::Clicked(Format format, const engine::sdk::AdInfo& ad, const std::string& placement) {
    auto r = Track(Action::click, format);
    r.ad_source = ad.networkName;
    r.placement = placement;
    r.ad_unit_name = ad.adUnitIdentifier;
    Send(r);
}

// Bypasses the tracker and uses one event name per format; a format other than inter or reward_ads
// falls through to the banner name.
void AdsReport::BidResult(Format format, const engine::sdk::BidError* error) {
    if (!_analytics) return;
    const char* name = format == Format::inter        ? "request_amazon_inter"
                       : format == Format::reward_ads ? "request_amazon_reward"
                                                      : "request_amazon_banner";
    if (!error)
        _analytics->LogEvent(name, {{"result", std::string("success")}});
    else
        _analytics->LogEvent(name, {{"result", std::string("failed")}, {"error_message", error->message}});
}

}  // namespace nGame::nAds
