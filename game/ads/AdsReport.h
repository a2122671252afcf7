#pragma once
// Everything the ad manager tells the outside world about ads: the revenue events with the threshold
// events and the AdMob-filtered impression, the attribution revenue record, one ad_track event per step
// of an ad's life (through the tracker) and one event per header-bidding answer. The revenue sums live
// in the preference store as the float entries "Total_Revenue" and "TaichiTroasCache".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/IAttributionSdk.h"
#include "game/tracker/DefineEventStruct.h"

namespace engine {
class World;
}

namespace nGame::nAds {

class AdsReport {
public:
    using Format = Analytics::Feature_AD_TRACK::Ad_Format;
    static constexpr float kThreshold = 0.1f;

    // networkAdmob and idsAdmobBidding are the ad manager's lists, read at each impression.
    AdsReport(engine::World& world, std::shared_ptr<engine::sdk::IAnalyticsSdk> analytics,
              std::shared_ptr<engine::sdk::IAttributionSdk> attribution,
              const std::vector<std::string>& networkAdmob,
              const std::array<std::string, 3>& idsAdmobBidding);

    // A paid impression; a null adInfo is ignored.
    void ImpressionSuccessEvent(const engine::sdk::AdInfo* adInfo, const std::string& ad_format);

    void Request(Format format);
    void NotReady(const std::string& placement);
    void Loaded(Format format, const engine::sdk::AdInfo& ad);
    void LoadFailed(Format format, const engine::sdk::AdError& error);
    void Displayed(Format format, const engine::sdk::AdInfo& ad, const std::string& placement);
    void BannerShown();
    void DisplayFailed(Format format, const engine::sdk::AdError& error, const engine::sdk::AdInfo& ad,
                       const std::string& placement);
    void Clicked(Format format, const engine::sdk::AdInfo& ad, const std::string& placement);
    // error is null for a bid that succeeded.
    void BidResult(Format format, const engine::sdk::BidError* error);

private:
    std::vector<engine::sdk::AnalyticsParameter> RevenueParameters(const engine::sdk::AdInfo& ad,
                                                                   const std::string& ad_format,
                                                                   double value) const;
    Analytics::Feature_AD_TRACK Track(Analytics::Feature_AD_TRACK::ACTION_NAME action, Format format) const;
    void Send(const Analytics::Feature_AD_TRACK& record);

    engine::World& _world;
    std::shared_ptr<engine::sdk::IAnalyticsSdk> _analytics;
    std::shared_ptr<engine::sdk::IAttributionSdk> _attribution;
    const std::vector<std::string>& _networkAdmob;
    const std::array<std::string, 3>& _idsAdmobBidding;
};

}  // namespace nGame::nAds
