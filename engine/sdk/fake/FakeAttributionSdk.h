#pragma once
// An attribution SDK for tests: keeps every record and event token.
#include <vector>

#include "engine/sdk/IAttributionSdk.h"

namespace engine::sdk {

class FakeAttributionSdk final : public IAttributionSdk {
public:
    std::vector<AdRevenueRecord> revenue;
    std::vector<std::string> events;

    void TrackAdRevenue(const AdRevenueRecord& r) override { revenue.push_back(r); }
    void TrackEvent(const std::string& token) override { events.push_back(token); }
};

}  // namespace engine::sdk
