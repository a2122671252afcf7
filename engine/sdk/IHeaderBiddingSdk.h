#pragma once
// The header-bidding SDK: asked for a bid on a slot before some ad loads; the answer travels to the
// mediation with the load. Initialize and SetMediationNetwork may throw std::exception.
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace engine::sdk {

enum class MediationNetwork { None, AdMediation };

using BidRequestId = int;

class IHeaderBiddingSdk {
public:
    virtual ~IHeaderBiddingSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetMediationNetwork(MediationNetwork network) = 0;

    virtual BidRequestId CreateVideoRequest(int width, int height, const std::string& slotId) = 0;
    virtual BidRequestId CreateBannerRequest(int width, int height, const std::string& slotId) = 0;
    // Exactly one of the callbacks runs later, on the main thread. Releasing the request from inside
    // a callback is allowed.
    virtual void LoadAd(BidRequestId request, std::function<void(const BidResponse&)> onSuccess,
                        std::function<void(const BidError&)> onFailure) = 0;
    virtual void ReleaseRequest(BidRequestId request) = 0;
};

}  // namespace engine::sdk
