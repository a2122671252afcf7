#pragma once
// Calls to make later on the main thread, in due order (ties in posting order). The simulated SDKs use
// one each to answer after their latency; whoever drives them calls Tick once per frame.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdk {

class DelayQueue {
public:
    using Clock = std::function<double()>;
    explicit DelayQueue(Clock clock) : _clock(std::move(clock)) {}

    double Now() const { return _clock(); }
    void Post(double delaySeconds, std::function<void()> fn);
    // Runs every call that is due; calls posted meanwhile wait for the next Tick.
    void Tick();
    size_t Pending() const { return _items.size(); }
    void Clear() { _items.clear(); }

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    Clock _clock;
    std::vector<Item> _items;
    uint64_t _nextSeq = 0;
};

}  // namespace engine::sdk
