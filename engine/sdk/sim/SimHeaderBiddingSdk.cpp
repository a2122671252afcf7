/*
 * Simulates bidding with a seeded random roll for each accepted load and a delayed answer that
 * Tick delivers. A request lives in the map from its creation until its release, and the queued
 * answer looks it up again before calling back. Start-up state and network are read when the
 * answer falls due, not when the load is asked for.
 */
#include "engine/sdk/sim/SimHeaderBiddingSdk.h"

#include <stdexcept>

#include "engine/core/TextShape.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace engine::sdk {

SimHeaderBiddingSdk::SimHeaderBiddingSdk(World& world, const SimSettings& settings)
    : _world(world),
      _settings(settings),
      _queue([&world] { return world.GetTime().GetRealtimeSinceStartup(); }),
      _rng(settings.seed * 2654435761u + 17u) {}

void SimHeaderBiddingSdk::Initialize(const std::string& appId) {
    // Either throw leaves _initialized false, and later loads then fail with code 1.
    if (_settings.bidInitThrows) throw std::runtime_error("simulated start-up failure");
    if (!IsUuidText(appId)) throw std::invalid_argument("the app id is not a UUID");
    _initialized = true;
}

void SimHeaderBiddingSdk::SetMediationNetwork(MediationNetwork network) {
    if (network == MediationNetwork::None) throw std::invalid_argument("no mediation network given");
}

BidRequestId SimHeaderBiddingSdk::Create(int width, int height, const std::string& slotId) {
    // Ids count up from 1 and are not reused after a release, so a late answer cannot be mistaken
    // for one to a newer request.
    const BidRequestId id = ++_nextId;
    _requests[id] = {slotId, width, height};
    return id;
}

BidRequestId SimHeaderBiddingSdk::CreateVideoRequest(int width, int height, const std::string& slotId) {
    return Create(width, height, slotId);
}

BidRequestId SimHeaderBiddingSdk::CreateBannerRequest(int width, int height, const std::string& slotId) {
    return Create(width, height, slotId);
}

void SimHeaderBiddingSdk::LoadAd(BidRequestId request, std::function<void(const BidResponse&)> onSuccess,
                                 std::function<void(const BidError&)> onFailure) {
    auto it = _requests.find(request);
    if (it == _requests.end()) return;
    const std::string slot = it->second.slotId;
    // Rolled now, before the outcome is known, so a network failure does not shift the rolls of
    // later loads. The slot is copied above because the callback may release the request and erase
    // its entry.
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(_rng);
    _queue.Post(_settings.bidLatency, [this, request, slot, roll, onSuccess = std::move(onSuccess),
                                       onFailure = std::move(onFailure)] {
        // A released request gets no answer.
        if (!_requests.count(request)) return;
        if (!_initialized) {
            if (onFailure) onFailure({1, "bidding SDK not initialised"});
        } else if (!_world.GetServices().IsNetworkReachable()) {
            if (onFailure) onFailure({2, "network unreachable"});
        } else if (roll < _settings.bidSuccessRate) {
            // The roll that decided success also sets the price. With a rate of 0.8, a roll of 0.2
            // bids 0.5 + 0.8 = 1.3, and a roll of 0.9 gives no bid.
            const double price = 0.5 + roll * 4.0;
            if (onSuccess) onSuccess({slot, price});
        } else {
            if (onFailure) onFailure({3, "no bid"});
        }
    });
}

void SimHeaderBiddingSdk::ReleaseRequest(BidRequestId request) {
    // Erasing an unknown or already released id does nothing.
    _requests.erase(request);
}

}  // namespace engine::sdk
