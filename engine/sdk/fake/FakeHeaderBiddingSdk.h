/*
 * Keeps bid requests in one growing vector and lets the test decide when and how a load ends.
 * Creating a request appends an entry whose id follows from its position, and LoadAd parks the two
 * callbacks there. Succeed and Fail share NextLoading to pick an entry, then run one callback and
 * drop the other. Released entries stay in the vector, so ids keep matching and a test can still
 * inspect them.
 */
#pragma once
// A header-bidding SDK for tests: records requests; the test answers each one with a bid or an error.
// Initialize can be told to throw.
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/sdk/IHeaderBiddingSdk.h"

namespace engine::sdk {

class FakeHeaderBiddingSdk final : public IHeaderBiddingSdk {
public:
    struct Request {
        BidRequestId id = 0;
        bool video = false;
        int width = 0, height = 0;
        std::string slotId;
        bool loading = false;
        bool released = false;
        std::function<void(const BidResponse&)> onSuccess;
        std::function<void(const BidError&)> onFailure;
    };

    std::string initializeThrows;  // non-empty: Initialize throws with this message
    std::string initializedWith;
    MediationNetwork network = MediationNetwork::None;
    std::vector<Request> requests;

    void Initialize(const std::string& appId) override {
        // Thrown before the app id is stored, so initializedWith keeps its earlier value after a
        // failed start.
        if (!initializeThrows.empty()) throw std::runtime_error(initializeThrows);
        initializedWith = appId;
    }
    void SetMediationNetwork(MediationNetwork n) override { network = n; }
    BidRequestId CreateVideoRequest(int w, int h, const std::string& slot) override {
        return Add(true, w, h, slot);
    }
    BidRequestId CreateBannerRequest(int w, int h, const std::string& slot) override {
        return Add(false, w, h, slot);
    }
    void LoadAd(BidRequestId id, std::function<void(const BidResponse&)> ok,
                std::function<void(const BidError&)> fail) override {
        // Ids start at 1, so id 1 is index 0. Id 0 or an id not handed out lands outside the
        // vector and at() throws std::out_of_range.
        Request& r = requests.at(static_cast<size_t>(id - 1));
        r.loading = true;
        r.onSuccess = std::move(ok);
        r.onFailure = std::move(fail);
    }
    void ReleaseRequest(BidRequestId id) override {
        requests.at(static_cast<size_t>(id - 1)).released = true;
    }

    // Answers the oldest loading request that has not been answered yet; false when none is waiting.
    bool Succeed(double price = 1.0) {
        Request* r = NextLoading();
        if (!r) return false;
        // The callback is moved out and r is not read again once it runs: a callback that creates
        // a request can make the vector reallocate, which would leave r dangling.
        auto cb = std::move(r->onSuccess);
        r->onFailure = nullptr;
        if (cb) cb(BidResponse{r->slotId, price});
        return true;
    }
    bool Fail(const std::string& message = "no bid", int code = 3) {
        Request* r = NextLoading();
        if (!r) return false;
        auto cb = std::move(r->onFailure);
        r->onSuccess = nullptr;
        if (cb) cb(BidError{code, message});
        return true;
    }

private:
    BidRequestId Add(bool video, int w, int h, const std::string& slot) {
        Request r;
        // The size before the append gives the id: with two requests stored, the third gets id 3
        // at index 2. Erasing from the vector would break this link.
        r.id = static_cast<BidRequestId>(requests.size() + 1);
        r.video = video;
        r.width = w;
        r.height = h;
        r.slotId = slot;
        requests.push_back(std::move(r));
        return requests.back().id;
    }
    Request* NextLoading() {
        for (auto& r : requests)
            if (r.loading) {
                // Clearing the mark here makes the next answer go to another request. The search
                // runs in creation order, so if request 2 is loaded before request 1, request 1 is
                // still answered first.
                r.loading = false;
                return &r;
            }
        return nullptr;
    }
};

}  // namespace engine::sdk
