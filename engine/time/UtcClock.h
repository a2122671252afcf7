#pragma once
// The wall clock in UTC, injectable so tests and tools control "now".
#include <chrono>

namespace engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~UtcClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemUtcClock final : public UtcClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to.
class ManualUtcClock final : public UtcClock {
public:
    explicit ManualUtcClock(TimePoint start = TimePoint(std::chrono::seconds(1798761600))) : _now(start) {}
    TimePoint Now() const override { return _now; }
    void Set(TimePoint t) { _now = t; }
    void Advance(std::chrono::duration<double> d) {
        _now += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
    }

private:
    TimePoint _now;
};

}  // namespace engine
