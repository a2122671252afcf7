/*
 * Turns each ad revenue record or event token into one JSON object, whose "kind" member tells the
 * two apart, and appends it to the recorder at once.
 */
#include "engine/sdk/sim/SimAttributionSdk.h"

namespace engine::sdk {

void SimAttributionSdk::TrackAdRevenue(const AdRevenueRecord& r) {
    _recorder->Append({{"kind", "ad_revenue"},
                       {"source", r.source},
                       {"revenue", r.revenue},
                       {"currency", r.currency},
                       {"network", r.network},
                       {"ad_unit", r.adUnit},
                       {"placement", r.placement}});
}

void SimAttributionSdk::TrackEvent(const std::string& token) {
    _recorder->Append({{"kind", "event"}, {"token", token}});
}

}  // namespace engine::sdk
