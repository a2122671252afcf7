#pragma once
// The local header-bidding stand-in: answers each bid request after a latency, with a bid at the
// configured success rate, or an error (always an error without network).
#include <map>
#include <random>

#include "engine/sdk/DelayQueue.h"
#include "engine/sdk/IHeaderBiddingSdk.h"
#include "engine/sdk/ITickable.h"
#include "engine/sdk/sim/SimSettings.h"

namespace engine {
class World;
}

namespace engine::sdk {

class SimHeaderBiddingSdk final : public IHeaderBiddingSdk, public ITickable {
public:
    SimHeaderBiddingSdk(World& world, const SimSettings& settings);

    void Initialize(const std::string& appId) override;
    void SetMediationNetwork(MediationNetwork network) override;
    BidRequestId CreateVideoRequest(int width, int height, const std::string& slotId) override;
    BidRequestId CreateBannerRequest(int width, int height, const std::string& slotId) override;
    void LoadAd(BidRequestId request, std::function<void(const BidResponse&)> onSuccess,
                std::function<void(const BidError&)> onFailure) override;
    void ReleaseRequest(BidRequestId request) override;

    void Tick() override { _queue.Tick(); }
    size_t OpenRequests() const { return _requests.size(); }

private:
    struct Request {
        std::string slotId;
        int width = 0, height = 0;
    };
    BidRequestId Create(int width, int height, const std::string& slotId);

    World& _world;
    SimSettings _settings;
    DelayQueue _queue;
    std::mt19937 _rng;
    bool _initialized = false;
    std::map<BidRequestId, Request> _requests;
    BidRequestId _nextId = 0;
};

}  // namespace engine::sdk
