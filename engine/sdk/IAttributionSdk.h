#pragma once
// The attribution SDK: ad revenue records and milestone events under short event tokens.
#include <string>

namespace engine::sdk {

struct AdRevenueRecord {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void TrackEvent(const std::string& token) = 0;
};

}  // namespace engine::sdk
